#include "ui/DisabledWindows.h"

#include <QApplication>

namespace tagcarry {

TDisabledWindows::TDisabledWindows() {
  for (QWidget* Window : QApplication::topLevelWidgets()) {
    if (Window->isWindow() && Window->isVisible() && Window->isEnabled()) {
      Window->setEnabled(false);
      Windows.emplace_back(Window);
    }
  }
}

TDisabledWindows::~TDisabledWindows() {
  for (const QPointer<QWidget>& Window : Windows) {
    if (Window)
      Window->setEnabled(true);
  }
}

} // namespace tagcarry
