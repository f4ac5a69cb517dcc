#pragma once

// A check box whose caption, too long for its width, goes on as many lines as it needs,
// broken at blanks, as a native multi-line check box shows it.

#include <QCheckBox>
#include <QString>

namespace tagcarry {

class TWrappedCheckBox final : public QCheckBox {
public:
  TWrappedCheckBox(const QString& Caption, QWidget* Parent);

  // The caption as it was given, in one line.
  const QString& Caption() const { return WholeCaption; }

protected:
  void resizeEvent(QResizeEvent* Event) override;
  void changeEvent(QEvent* Event) override;

private:
  // Breaks the caption anew for the room beside the box: its width or font has changed.
  void Wrap();

  QString WholeCaption;
};

} // namespace tagcarry
