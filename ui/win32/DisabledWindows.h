#pragma once

// Disables every enabled, visible top-level window of the calling thread for its lifetime,
// so that a dialog shown meanwhile is modal to the whole application, and enables them
// again when it ends (also when a failure passes through).

#include <vector>

#include <windows.h>

namespace tagcarry {

class TDisabledWindows {
public:
  TDisabledWindows();
  ~TDisabledWindows();
  TDisabledWindows(const TDisabledWindows&) = delete;
  TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
  std::vector<HWND> Windows;
};

} // namespace tagcarry
