// Looks into the running window for the window's test script (scripts/windows-window-test):
//   window-probe rect CONTROL      prints the control's screen rectangle: left top width height
//   window-probe text CONTROL      prints the control's text in UTF-8 ("\r\n" read as "\n")
//   window-probe picker            prints the title of an open folder dialog, if any
// CONTROL is Form1 (the window itself), Edit3, Edit1, Edit4, Memo1, Button1..Button5.
// Exit status 1 when the window or the control is not there.

#include "platform/WideText.h"
#include "ui/win32/Unit1.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

using namespace tagcarry;

namespace {

HWND Form() {
  return ::FindWindowW(L"TForm1", nullptr);
}

HWND Control(const std::string& Name) {
  const std::pair<const char*, int> ids[] = {
      {"Memo1", IdMemo1},     {"Edit3", IdEdit3}, {"Button2", IdButton2},
      {"Button3", IdButton3}, {"Edit4", IdEdit4}, {"Button1", IdButton1},
      {"Button4", IdButton4}, {"Edit1", IdEdit1}, {"Button5", IdButton5}};
  const HWND form = Form();
  if (!form || Name == "Form1")
    return form;
  for (const auto& [name, id] : ids)
    if (Name == name)
      return ::GetDlgItem(form, id);
  return nullptr;
}

// A control of another process is read by message: GetWindowTextW would give only its
// caption.
std::string Text(HWND Window) {
  const auto length = static_cast<std::size_t>(::SendMessageW(Window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(Window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  std::string utf8 = WideToUtf8(text);
  std::string lines;
  for (char c : utf8)
    if (c != '\r')
      lines += c;
  return lines;
}

// The folder dialog is a top-level dialog window of the window's process.
BOOL CALLBACK FindDialog(HWND Window, LPARAM Found) {
  wchar_t className[16] = {};
  ::GetClassNameW(Window, className, 16);
  DWORD process = 0, formProcess = 0;
  ::GetWindowThreadProcessId(Window, &process);
  ::GetWindowThreadProcessId(Form(), &formProcess);
  if (std::wcscmp(className, L"#32770") == 0 && process == formProcess &&
      ::IsWindowVisible(Window)) {
    *reinterpret_cast<HWND*>(Found) = Window;
    return FALSE;
  }
  return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2)
    return 2;
  _setmode(_fileno(stdout), _O_BINARY); // "\n" stays "\n" for the script
  const std::string command = WideToUtf8(argv[1]);
  if (command == "picker") {
    HWND dialog = nullptr;
    ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
      return 1;
    std::fputs((Text(dialog) + "\n").c_str(), stdout);
    return 0;
  }
  const HWND control = argc > 2 ? Control(WideToUtf8(argv[2])) : nullptr;
  if (!control)
    return 1;
  if (command == "rect") {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    return 0;
  }
  if (command == "text") {
    std::fputs(Text(control).c_str(), stdout);
    return 0;
  }
  return 2;
}
