#include "ui/win32/MemoLog.h"

#include "platform/WideText.h"

#include <algorithm>

#include <commctrl.h>

namespace tagcarry {

namespace {

constexpr ULONGLONG ShowEvery = 50; // milliseconds, at least
// Showing lines costs the edit box more the more it holds: the time between two showings is
// also at least this many times what the last one took, so that the log never takes more
// than a small share of a run.
constexpr ULONGLONG ShowingShare = 4;

// A multi-line edit box asks the dialog keys for every key, Tab among them; without Tab
// a keyboard user who enters the log could not leave it.
LRESULT CALLBACK LeaveOnTab(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                            DWORD_PTR) {
  LRESULT result = ::DefSubclassProc(Window, Message, WParam, LParam);
  if (Message == WM_GETDLGCODE && LParam) {
    const auto* key = reinterpret_cast<const MSG*>(LParam);
    if ((key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_TAB)
      result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
  }
  return result;
}

} // namespace

TMemoLog::TMemoLog(HWND Memo) : Memo(Memo) {
  ::SetWindowSubclass(Memo, LeaveOnTab, 1, 0);
}

void TMemoLog::Clear() {
  ::SetWindowTextW(Memo, L"");
  HoldsLines = false;
  Pending.clear();
}

void TMemoLog::Append(const std::string& Line) {
  if (HoldsLines)
    Pending += L"\r\n";
  Pending += Utf8ToWide(Line);
  HoldsLines = true;
  if (::GetTickCount64() - LastShown >= std::max(ShowEvery, ShowingShare * LastCost))
    Flush();
}

void TMemoLog::Flush() {
  const ULONGLONG start = ::GetTickCount64();
  LastShown = start;
  if (Pending.empty())
    return;
  const auto end = static_cast<WPARAM>(::GetWindowTextLengthW(Memo));
  ::SendMessageW(Memo, EM_SETSEL, end, static_cast<LPARAM>(end));
  ::SendMessageW(Memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Pending.c_str()));
  ShowLastLineFromItsStart();
  Pending.clear();
  ::UpdateWindow(Memo);
  LastShown = ::GetTickCount64();
  LastCost = LastShown - start;
}

// The caret at the end of a long line would scroll the box sideways, and every line shown
// after it would lose its start (the paths) to the left edge; the caret at the start of the
// last line keeps the log scrolled down and to the left.
void TMemoLog::ShowLastLineFromItsStart() {
  const LRESULT lines = ::SendMessageW(Memo, EM_GETLINECOUNT, 0, 0);
  const LRESULT start = ::SendMessageW(Memo, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
  ::SendMessageW(Memo, EM_SETSEL, static_cast<WPARAM>(start), start);
  ::SendMessageW(Memo, EM_SCROLLCARET, 0, 0);
}

} // namespace tagcarry
