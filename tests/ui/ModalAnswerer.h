#pragma once

// Answers the modal windows that open while it lives, so that no test waits on a box.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace tagcarry {

class TModalAnswerer : public QObject {
public:
  // Answer gets each modal window once it is visible and closes it.
  explicit TModalAnswerer(std::function<void(QWidget* Modal)> Answer);

private:
  void Poll();

  std::function<void(QWidget*)> Answer;
  QTimer Timer;
};

// What one message box showed.
struct TShownBox {
  QMessageBox::Icon Icon;
  QString Caption;
  QString Text;
  QString Details;
  QMessageBox::StandardButtons Buttons;
  QMessageBox::StandardButton Default;
  Qt::CursorShape Pointer; // the pointer over the box
  QStringList Lines;       // the text as the box breaks it into lines (see ShownLines)
};

// Presses the default button of every message box and keeps what each showed.
class TBoxAnswerer {
public:
  TBoxAnswerer();
  std::vector<TShownBox> Shown;

private:
  TModalAnswerer Answerer;
};

} // namespace tagcarry
