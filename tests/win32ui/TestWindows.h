#pragma once

// Hidden windows for the window tests. Wine makes none where it has no display: the tests
// that need one are skipped there (scripts/windows-window-test runs them under Xvfb).

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace tagcarry {

// Skips the test when no window can be made here.
#define SKIP_WITHOUT_WINDOWS()                                                                     \
  do {                                                                                             \
    if (!CanMakeWindows())                                                                         \
      GTEST_SKIP() << "no windows can be made here";                                               \
  } while (false)

bool CanMakeWindows();

// A path with "\" between its folders, as the shell gives paths.
std::string Backslashed(std::string Path);

} // namespace tagcarry
