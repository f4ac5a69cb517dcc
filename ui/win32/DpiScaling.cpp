#include "ui/win32/DpiScaling.h"

namespace tagcarry {

namespace {

// A function of user32 that older systems lack (and Wine may), found when the program runs:
// linked directly, the program would not start there at all.
template <typename TFunction> TFunction User32Function(const char* Name) {
  const FARPROC found = ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), Name);
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(found));
}

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : DesignedDpi;
}

} // namespace

int ScaleLength(int Length, int Dpi) {
  return ::MulDiv(Length, Dpi, DesignedDpi);
}

RECT ScaleBounds(const RECT& Bounds, int Dpi) {
  const int left = ScaleLength(Bounds.left, Dpi);
  const int top = ScaleLength(Bounds.top, Dpi);
  const int right = ScaleLength(Bounds.left + Bounds.right, Dpi);
  const int bottom = ScaleLength(Bounds.top + Bounds.bottom, Dpi);
  return {left, top, right - left, bottom - top};
}

int WindowDpi(HWND Window) {
  static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
  const int dpi = getDpiForWindow ? static_cast<int>(getDpiForWindow(Window)) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

SIZE FrameAround(SIZE ClientSize, DWORD Style, DWORD ExStyle, int Dpi) {
  static const auto adjustForDpi =
      User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, ClientSize.cx, ClientSize.cy};
  // Without the DPI-taking form the frame is the system DPI's, which is then the window's.
  if (!adjustForDpi || !adjustForDpi(&frame, Style, FALSE, ExStyle, static_cast<UINT>(Dpi)))
    ::AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace tagcarry
