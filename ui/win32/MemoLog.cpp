#include "ui/win32/MemoLog.h"

#include "platform/WideText.h"

namespace tagcarry {

void TMemoLog::Clear() {
  ::SetWindowTextW(Memo, L"");
  HoldsLines = false;
}

void TMemoLog::Append(const std::string& Line) {
  const std::wstring text = (HoldsLines ? L"\r\n" : L"") + Utf8ToWide(Line);
  const auto end = static_cast<WPARAM>(::GetWindowTextLengthW(Memo));
  ::SendMessageW(Memo, EM_SETSEL, end, static_cast<LPARAM>(end));
  ::SendMessageW(Memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  ::SendMessageW(Memo, EM_SCROLLCARET, 0, 0);
  HoldsLines = true;
  ::UpdateWindow(Memo);
}

} // namespace tagcarry
