// Looks into the running window for the window's test script (scripts/windows-window-test):
//   window-probe rect CONTROL      prints the control's screen rectangle: left top width height
//   window-probe place CONTROL     prints the control's rectangle in the window's client area
//                                  (for Form1 the client area itself): left top width height
//   window-probe text CONTROL      prints the control's text in UTF-8 ("\r\n" read as "\n")
//   window-probe picker            prints the title of an open folder dialog, if any
//   window-probe box               prints the text of an open message box, if any
//   window-probe minsize           prints the least width and height the window may be sized to
//   window-probe focus             prints the name of the control that has the focus
//   window-probe settext CONTROL TEXT   puts TEXT (UTF-8) into the control
//   window-probe icon PROGRAM      exit status 0 when PROGRAM holds the window's icon
//   window-probe captions SECONDS  prints each caption the window shows, one line each as it
//                                  changes, until it has shown a progress caption ("... % — ...")
//                                  and then another; exit status 1 when SECONDS pass first
//   window-probe enabled CONTROL   exit status 0 when the control takes input
//   window-probe checked CONTROL   exit status 0 when the check box is ticked
//   window-probe items CONTROL     prints the combo box's list, one item a line
// CONTROL is Form1 (the window itself), Edit3, Edit1, Edit4, Memo1, Button1..Button8,
// CheckBox1..CheckBox3, Label1, ComboBox1.
// Rectangles are in the screen's own pixels, as xdotool takes them, at any DPI.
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

bool IsForm(HWND Window) {
  wchar_t className[16] = {};
  ::GetClassNameW(Window, className, 16);
  return std::wcscmp(className, L"TForm1") == 0;
}

BOOL CALLBACK FindForm(HWND Window, LPARAM Found) {
  if (!IsForm(Window))
    return TRUE;
  *reinterpret_cast<HWND*>(Found) = Window;
  return FALSE;
}

// Looked for among the desktop's windows one by one. Found with FindWindowW, the window was
// now and then not found while it stood (2 window tests in about 85 under load, each failing
// a check that reads the window at once); a probe that finds nothing says what it saw.
HWND Form() {
  HWND form = nullptr;
  ::EnumWindows(FindForm, reinterpret_cast<LPARAM>(&form));
  return form;
}

const std::pair<const char*, int> ControlIds[] = {
    {"Memo1", IdMemo1},         {"Edit3", IdEdit3},         {"Button2", IdButton2},
    {"Button3", IdButton3},     {"Edit4", IdEdit4},         {"Button1", IdButton1},
    {"Button4", IdButton4},     {"Edit1", IdEdit1},         {"Button5", IdButton5},
    {"Button7", IdButton7},     {"Button8", IdButton8},     {"CheckBox1", IdCheckBox1},
    {"CheckBox2", IdCheckBox2}, {"CheckBox3", IdCheckBox3}, {"ComboBox1", IdComboBox1},
    {"Label1", IdLabel1},       {"Button6", IdButton6}};

HWND Control(const std::string& Name) {
  const HWND form = Form();
  if (!form || Name == "Form1")
    return form;
  for (const auto& [name, id] : ControlIds)
    if (Name == name)
      return ::GetDlgItem(form, id);
  return nullptr;
}

// The name of the window's control that has the keyboard focus; empty when none has.
std::string FocusedControl() {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(Form(), nullptr), &thread))
    return {};
  for (const auto& [name, id] : ControlIds)
    if (thread.hwndFocus && thread.hwndFocus == ::GetDlgItem(Form(), id))
      return name;
  return {};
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

// Read without a message: the window's thread answers none while a run holds it, and the
// caption is what changes then.
std::string Caption() {
  wchar_t caption[512] = {};
  ::GetWindowTextW(Form(), caption, 512);
  return WideToUtf8(caption);
}

int WatchCaptions(int Seconds) {
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(Seconds) * 1000;
  std::string shown;
  bool progressShown = false;
  while (::GetTickCount64() < end) {
    const std::string caption = Caption();
    if (caption != shown) {
      shown = caption;
      std::fputs((caption + "\n").c_str(), stdout);
      std::fflush(stdout);
      const bool progress = caption.find(" % \u2014 ") != std::string::npos;
      if (progressShown && !progress)
        return 0;
      progressShown = progressShown || progress;
    }
    ::Sleep(1);
  }
  return 1;
}

// The window's rectangle in the client area of its parent; the client area itself for the
// main window.
RECT Place(HWND Window) {
  RECT rect{};
  if (Window == Form()) {
    ::GetClientRect(Window, &rect);
    return rect;
  }
  ::GetWindowRect(Window, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(Window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void PrintRect(const RECT& Rect) {
  std::printf("%ld %ld %ld %ld\n", Rect.left, Rect.top, Rect.right - Rect.left,
              Rect.bottom - Rect.top);
}

// A probe unaware of DPI would be shown the window's rectangles scaled back to 96 DPI where
// Wine keeps programs to the awareness they declare (by default it makes every program aware
// of each monitor's DPI).
void BeAwareOfDpi() {
  if (!::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
    ::SetProcessDPIAware();
}

BOOL CALLBACK CountWindows(HWND Window, LPARAM Counts) {
  auto* counts = reinterpret_cast<std::pair<int, int>*>(Counts);
  ++counts->first;
  counts->second += IsForm(Window) ? 1 : 0;
  return TRUE;
}

// Says on standard error what a second look at the desktop finds, so that a control missing
// while the window is there tells the probe's fault from the window's.
void TellNotFound(const std::string& Name) {
  const DWORD error = ::GetLastError();
  std::pair<int, int> counts{0, 0};
  ::EnumWindows(CountWindows, reinterpret_cast<LPARAM>(&counts));
  std::fprintf(stderr, "window-probe: %s not found (error %lu; %d top-level windows, %d TForm1)\n",
               Name.c_str(), error, counts.first, counts.second);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2)
    return 2;
  _setmode(_fileno(stdout), _O_BINARY); // "\n" stays "\n" for the script
  BeAwareOfDpi();
  const std::string command = WideToUtf8(argv[1]);
  if (command == "picker" || command == "box") {
    HWND dialog = nullptr;
    ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
      return 1;
    // A message box holds its text in the static control 0xFFFF.
    const HWND shown = command == "box" ? ::GetDlgItem(dialog, 0xFFFF) : dialog;
    if (!shown)
      return 1;
    std::fputs((Text(shown) + "\n").c_str(), stdout);
    return 0;
  }
  if (command == "focus") {
    const std::string name = FocusedControl();
    std::fputs((name + "\n").c_str(), stdout);
    return name.empty() ? 1 : 0;
  }
  if (command == "minsize") {
    MINMAXINFO sizes{};
    if (!Form())
      return 1;
    ::SendMessageW(Form(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    std::printf("%ld %ld\n", sizes.ptMinTrackSize.x, sizes.ptMinTrackSize.y);
    return 0;
  }
  if (command == "captions" && argc > 2)
    return Form() ? WatchCaptions(std::stoi(WideToUtf8(argv[2]))) : 1;
  if (command == "icon" && argc > 2) {
    const HMODULE program = ::LoadLibraryExW(argv[2], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const bool found =
        program && ::LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0) != nullptr;
    return found ? 0 : 1;
  }
  const HWND control = argc > 2 ? Control(WideToUtf8(argv[2])) : nullptr;
  if (!control) {
    TellNotFound(argc > 2 ? WideToUtf8(argv[2]) : std::string());
    return 1;
  }
  if (command == "rect") {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    PrintRect(rect);
    return 0;
  }
  if (command == "place") {
    PrintRect(Place(control));
    return 0;
  }
  if (command == "settext" && argc > 3) {
    ::SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
    return 0;
  }
  if (command == "enabled")
    return ::IsWindowEnabled(control) ? 0 : 1;
  if (command == "checked")
    return ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
  if (command == "items") {
    const auto count = ::SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t item[256] = {};
      if (::SendMessageW(control, CB_GETLBTEXTLEN, i, 0) < 256)
        ::SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
      std::fputs((WideToUtf8(item) + "\n").c_str(), stdout);
    }
    return 0;
  }
  if (command == "text") {
    std::fputs(Text(control).c_str(), stdout);
    return 0;
  }
  return 2;
}
