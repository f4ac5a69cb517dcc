/*
 * Disables the calling thread's visible top-level windows on construction and enables them again
 * on destruction.
 */
#include "ui/win32/DisabledWindows.h"

namespace tagcarry {

namespace {

BOOL CALLBACK DisableOne(HWND Window, LPARAM Disabled) {
  // A window already disabled is not recorded, so the destructor leaves it disabled.
  if (::IsWindowVisible(Window) && ::IsWindowEnabled(Window)) {
    ::EnableWindow(Window, FALSE);
    reinterpret_cast<std::vector<HWND>*>(Disabled)->push_back(Window);
  }
  return TRUE;
}

} // namespace

template <> TDisabledWindows::TDisabledWindowSet() {
  ::EnumThreadWindows(::GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&Windows));
}

template <> TDisabledWindows::~TDisabledWindowSet() {
  for (HWND window : Windows)
    if (::IsWindow(window))
      ::EnableWindow(window, TRUE);
}

} // namespace tagcarry
