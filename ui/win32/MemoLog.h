#pragma once

// The log as lines of the multi-line edit box: each line appended at the end and painted
// at once, although the run keeps the window's thread from its message loop.

#include <string>

#include <windows.h>

namespace tagcarry {

class TMemoLog {
public:
  explicit TMemoLog(HWND Memo) : Memo(Memo) {}

  void Clear();
  // An empty text gives an empty line.
  void Append(const std::string& Line);

private:
  HWND Memo;
  bool HoldsLines = false; // the first line takes the place of the empty one the box shows
};

} // namespace tagcarry
