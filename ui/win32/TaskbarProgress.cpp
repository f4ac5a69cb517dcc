/*
 * Shows progress through ITaskbarList3; Ready, set once in the constructor, makes later calls do
 * nothing where that interface cannot be had.
 */
#include "ui/win32/TaskbarProgress.h"

namespace tagcarry {

TTaskbarProgress::TTaskbarProgress(HWND Window) : Window(Window) {
  // HrInit must come before other calls; && skips it when creation failed and Taskbar holds
  // nothing.
  Ready =
      SUCCEEDED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_ITaskbarList3, reinterpret_cast<void**>(Taskbar.Out()))) &&
      SUCCEEDED(Taskbar->HrInit());
}

TTaskbarProgress::~TTaskbarProgress() {
  if (Ready)
    Taskbar->SetProgressState(Window, TBPF_NOPROGRESS);
}

void TTaskbarProgress::Show(int Done, int Total) {
  if (!Ready)
    return;
  Taskbar->SetProgressValue(Window, static_cast<ULONGLONG>(Done), static_cast<ULONGLONG>(Total));
}

} // namespace tagcarry
