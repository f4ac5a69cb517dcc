#pragma once

// A run's progress on the window's taskbar button, where the system offers it. Where it
// does not (an older system, an emulation without it), the button shows nothing and nothing
// fails.

#include "ui/win32/WinOwners.h"

#include <shobjidl.h>
#include <windows.h>

namespace tagcarry {

class TTaskbarProgress {
public:
  explicit TTaskbarProgress(HWND Window);
  TTaskbarProgress(const TTaskbarProgress&) = delete;
  TTaskbarProgress& operator=(const TTaskbarProgress&) = delete;
  // The button shows no progress again.
  ~TTaskbarProgress();

  void Show(int Done, int Total);

private:
  HWND Window;
  TComScope Com;
  TComPtr<ITaskbarList3> Taskbar;
  bool Ready = false;
};

} // namespace tagcarry
