/*
 * Rewraps a check box's caption whenever its size, font or style changes.
 */
#include "ui/WrappedCheckBox.h"

#include "ui/TextLines.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionButton>

namespace tagcarry {

TWrappedCheckBox::TWrappedCheckBox(const QString& Caption, QWidget* Parent)
    : QCheckBox(Caption, Parent), WholeCaption(Caption) {}

void TWrappedCheckBox::resizeEvent(QResizeEvent* Event) {
  Wrap();
  QCheckBox::resizeEvent(Event);
}

void TWrappedCheckBox::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange)
    Wrap();
  QCheckBox::changeEvent(Event);
}

void TWrappedCheckBox::Wrap() {
  QStyleOptionButton Option;
  initStyleOption(&Option);
  // The contents rectangle leaves out the indicator, so this is the width left for text.
  const int Room = style()->subElementRect(QStyle::SE_CheckBoxContents, &Option, this).width();
  // Broken from the whole caption, not from text(), whose earlier line breaks would otherwise stay
  // when the box grows wider.
  setText(LinesAtBlanks(WholeCaption, fontMetrics(), Room).join(QLatin1Char('\n')));
}

} // namespace tagcarry
