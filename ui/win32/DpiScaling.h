#pragma once

// The window is laid out in pixels at 96 DPI; on a screen of another DPI every length of the
// layout and the font are scaled to it, so that the window looks the same size on a 4K
// monitor as on an old one.

#include <windows.h>

namespace tagcarry {

// The DPI the layout's pixels are given in.
constexpr int DesignedDpi = 96;

// Length (96 DPI pixels) at Dpi, rounded to the nearest pixel.
int ScaleLength(int Length, int Dpi);

// A rectangle given as left, top, width and height at 96 DPI, at Dpi and in the same form.
// Its edges are scaled rather than its size, so that controls that line up or touch at
// 96 DPI still do.
RECT ScaleBounds(const RECT& Bounds, int Dpi);

// The DPI of the monitor the window is on where the system tells it per window; else the
// screen's, which older systems give for every monitor alike.
int WindowDpi(HWND Window);

// The outer size of a window with Style and ExStyle around a client area of ClientSize, its
// frame as drawn at Dpi.
SIZE FrameAround(SIZE ClientSize, DWORD Style, DWORD ExStyle, int Dpi);

} // namespace tagcarry
