/*
 * Tests whether windows can be made by creating a 1x1 STATIC control and destroying it at once,
 * and turns slashes into backslashes.
 */
#include "tests/win32ui/TestWindows.h"

#include <algorithm>

namespace tagcarry {

bool CanMakeWindows() {
  const HWND probe = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
  if (!probe)
    return false;
  ::DestroyWindow(probe);
  return true;
}

std::string Backslashed(std::string Path) {
  std::replace(Path.begin(), Path.end(), '/', '\\');
  return Path;
}

} // namespace tagcarry
