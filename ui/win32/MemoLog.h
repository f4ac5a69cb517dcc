#pragma once

// The log as lines of the multi-line edit box. Lines are gathered and shown together at
// most every 50 ms (less often once showing them grows costly), and at once on Flush: a run keeps
// the window's thread from its message loop, and an edit box that takes and repaints thousands of
// lines one by one costs more with every line it already holds.

#include <string>

#include <windows.h>

namespace tagcarry {

class TMemoLog {
public:
  // Also lets Tab and Shift+Tab leave the box, as in every other box of the window.
  explicit TMemoLog(HWND Memo);

  void Clear();
  // An empty text gives an empty line.
  void Append(const std::string& Line);
  // Shows the lines gathered so far, painted at once.
  void Flush();

private:
  void ShowLastLineFromItsStart();

  HWND Memo;
  bool HoldsLines = false; // the first line takes the place of the empty one the box shows
  std::wstring Pending;    // appended, not shown yet
  ULONGLONG LastShown = 0; // GetTickCount64 when lines were last shown
  ULONGLONG LastCost = 0;  // milliseconds that showing them took
};

} // namespace tagcarry
