#include "ui/BusyWindow.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace tagcarry {

TBusyWindow::TBusyWindow(QWidget& Window, std::initializer_list<QWidget*> Controls)
    : Window(Window) {
  for (QWidget* Control : Controls) {
    if (Control->isEnabled()) {
      Control->setEnabled(false);
      Disabled.emplace_back(Control);
    }
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QCoreApplication::instance()->installEventFilter(this);
}

TBusyWindow::~TBusyWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  for (const QPointer<QWidget>& Control : Disabled) {
    if (Control)
      Control->setEnabled(true);
  }
}

// Only the busy window is held off: a message box shown during the command takes input.
bool TBusyWindow::eventFilter(QObject* Receiver, QEvent* Event) {
  if (!(Event->isInputEvent() || Event->type() == QEvent::Close) || !InWindow(Receiver))
    return false;
  Event->ignore(); // a refused close leaves the window open
  return true;
}

bool TBusyWindow::InWindow(QObject* Receiver) const {
  if (auto* Widget = qobject_cast<QWidget*>(Receiver))
    return Widget->window() == &Window;
  return Receiver == Window.windowHandle();
}

} // namespace tagcarry
