#include "ui/win32/DpiScaling.h"

#include "tests/win32ui/TestWindows.h"
#include "ui/win32/Unit1.h"

#include <gtest/gtest.h>

#include <string>

namespace tagcarry {

namespace {

std::string Shown(const RECT& Rect) {
  return std::to_string(Rect.left) + " " + std::to_string(Rect.top) + " " +
         std::to_string(Rect.right) + " " + std::to_string(Rect.bottom);
}

// A control's rectangle in the window's client area, as left, top, width, height.
std::string Place(HWND Control) {
  RECT rect{};
  ::GetWindowRect(Control, &rect);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(Control), reinterpret_cast<POINT*>(&rect), 2);
  return Shown({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
}

LONG FontHeight(HWND Control) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HGDIOBJ>(::SendMessageW(Control, WM_GETFONT, 0, 0));
  ::GetObjectW(handle, sizeof font, &font);
  return font.lfHeight;
}

void ChangeDpi(HWND Window, int Dpi, RECT Suggested) {
  ::SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
}

} // namespace

TEST(DpiScalingTest, BoundsScaleByTheirEdges) {
  struct TCase {
    RECT Designed;
    int Dpi;
    RECT Scaled;
  };
  const TCase cases[] = {
      {{24, 183, 624, 185}, 96, {24, 183, 624, 185}},
      {{24, 183, 624, 185}, 144, {36, 275, 936, 277}}, // 274.5 rounds up, the bottom is 552
      {{24, 183, 624, 185}, 120, {30, 229, 780, 231}},
      {{24, 183, 624, 185}, 192, {48, 366, 1248, 370}},
      // Its right edge at 22 meets a neighbour's left edge, 33 at 144 DPI; scaling the width
      // (16.5 rounded up) would let the two overlap.
      {{11, 11, 11, 11}, 144, {17, 17, 16, 16}},
      {{22, 0, 5, 5}, 144, {33, 0, 8, 8}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Shown(c.Scaled), Shown(ScaleBounds(c.Designed, c.Dpi)))
        << Shown(c.Designed) << " at " << c.Dpi;
}

// Moved to a monitor of 144 DPI the window lays its controls and font out anew from the
// design (not from what it showed), takes the place the system suggests, and is as designed
// again back at 96 DPI.
TEST(DpiScalingTest, WindowFollowsAChangeOfDpi) {
  SKIP_WITHOUT_WINDOWS();
  TForm1 form(::GetModuleHandleW(nullptr));
  struct TCase {
    HWND Control;
    const char* At96;
    const char* At144;
  };
  const TCase cases[] = {
      {form.Memo1, "24 183 624 185", "36 275 936 277"},
      {form.Button3, "682 181 75 25", "1023 272 113 37"},
      {form.Label1, "656 159 36 13", "984 239 54 19"},
      {form.CheckBox3, "654 246 124 42", "981 369 186 63"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(c.At96, Place(c.Control));

  const RECT suggested{40, 30, 1240, 650};
  ChangeDpi(form.Handle(), 144, suggested);
  for (const TCase& c : cases) {
    EXPECT_EQ(c.At144, Place(c.Control));
    EXPECT_EQ(-16, FontHeight(c.Control));
  }
  RECT frame{};
  ::GetWindowRect(form.Handle(), &frame);
  EXPECT_EQ(Shown(suggested), Shown(frame));

  ChangeDpi(form.Handle(), 96, {40, 30, 840, 450});
  for (const TCase& c : cases) {
    EXPECT_EQ(c.At96, Place(c.Control));
    EXPECT_EQ(-11, FontHeight(c.Control));
  }
  ::DestroyWindow(form.Handle());
}

} // namespace tagcarry
