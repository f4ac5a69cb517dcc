/*
 * Disables Qt's top-level windows on construction and enables those same windows on destruction.
 */
#include "ui/DisabledWindows.h"

#include <QApplication>

namespace tagcarry {

template <> TDisabledWindows::TDisabledWindowSet() {
  for (QWidget* Window : QApplication::topLevelWidgets()) {
    // A window disabled earlier is not recorded, so an inner set leaves it to the outer one.
    if (Window->isWindow() && Window->isVisible() && Window->isEnabled()) {
      Window->setEnabled(false);
      Windows.emplace_back(Window);
    }
  }
}

template <> TDisabledWindows::~TDisabledWindowSet() {
  for (const QPointer<QWidget>& Window : Windows) {
    if (Window)
      Window->setEnabled(true);
  }
}

} // namespace tagcarry
