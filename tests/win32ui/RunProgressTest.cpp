#include "ui/win32/RunProgress.h"

#include "platform/WideText.h"
#include "tests/win32ui/TestWindows.h"
#include "ui/win32/Unit1.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tagcarry {

namespace {

constexpr char Caption[] = "Добавление старых русских тегов";

// Every caption the window is given, in turn.
std::vector<std::string> Captions;

LRESULT CALLBACK KeepCaptions(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_SETTEXT)
    Captions.push_back(WideToUtf8(reinterpret_cast<const wchar_t*>(LParam)));
  return ::DefWindowProcW(Window, Message, WParam, LParam);
}

HWND CaptionWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = KeepCaptions;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TagcarryCaptionTest";
  ::RegisterClassW(&windowClass);
  return ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

} // namespace

TEST(RunProgressTest, PercentIsTheWholeShareOfTheCountedFiles) {
  struct TCase {
    int Started, Total, Percent;
  };
  const TCase cases[] = {
      {0, 0, 0},   {0, 10, 0},    {1, 3, 33},     {2, 3, 66},
      {3, 3, 100}, {37, 100, 37}, {199, 200, 99}, {20'000'000, 30'000'000, 66},
      {5, 3, 100}, // more files met than counted
      {1, 0, 100},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(c.Percent, ProgressPercent(c.Started, c.Total)) << c.Started << " of " << c.Total;
}

TEST(RunProgressTest, CaptionShowsThePercentBeforeTheTitle) {
  EXPECT_EQ("37 % \u2014 Добавление старых русских тегов", ProgressCaption(Caption, 37));
  EXPECT_EQ("100 % \u2014 Добавление старых русских тегов", ProgressCaption(Caption, 100));
}

// One caption for each whole percent the run passes, not one for each file, and the plain
// caption again when the run ends, also when it ends by a failure.
TEST(RunProgressTest, CaptionMovesByWholePercentsAndComesBack) {
  SKIP_WITHOUT_WINDOWS();
  const HWND window = CaptionWindow();
  ASSERT_TRUE(window);
  Captions.clear();
  try {
    TRunProgress progress(window, Caption, 1000);
    for (int file = 0; file < 505; ++file)
      progress.FileStarted();
    EXPECT_EQ(ProgressCaption(Caption, 50), WindowText(window));
    throw std::runtime_error("the run failed");
  } catch (const std::runtime_error&) {
  }
  ASSERT_EQ(52u, Captions.size()); // 0 % to 50 %, then the plain one
  for (int percent = 0; percent <= 50; ++percent)
    EXPECT_EQ(ProgressCaption(Caption, percent), Captions[static_cast<std::size_t>(percent)]);
  EXPECT_EQ(Caption, Captions.back());
  EXPECT_EQ(Caption, WindowText(window));
  ::DestroyWindow(window);
}

} // namespace tagcarry
