#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

namespace tagcarry {

// Disables every enabled, visible top-level window for its lifetime, so that a dialog shown
// meanwhile is modal to the whole application, and enables them again when it ends (also
// when a failure passes through).
class TDisabledWindows {
public:
  TDisabledWindows();
  ~TDisabledWindows();
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
  std::vector<QPointer<QWidget>> Windows;
};

} // namespace tagcarry
