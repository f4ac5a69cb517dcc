#include "ui/win32/MemoLog.h"

#include "tests/win32ui/TestWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace tagcarry {

namespace {

// A log box as the window makes it, hidden, with room for a few short lines.
HWND MakeMemo() {
  return ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_POPUP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0, 0,
      200, 60, ::GetDesktopWindow(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

} // namespace

// A line wider than the box, shown last, leaves the log scrolled to its left edge (where the
// paths start) and down to its last line.
TEST(MemoLogTest, LongLastLineLeavesTheLogAtItsLeftEdge) {
  SKIP_WITHOUT_WINDOWS();
  const HWND memo = MakeMemo();
  ASSERT_NE(memo, nullptr);
  TMemoLog log(memo);
  for (int i = 0; i < 20; ++i)
    log.Append("line " + std::to_string(i));
  log.Append(std::string(400, 'x'));
  log.Flush();
  EXPECT_EQ(::GetScrollPos(memo, SB_HORZ), 0);
  EXPECT_GT(::SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  ::DestroyWindow(memo);
}

} // namespace tagcarry
