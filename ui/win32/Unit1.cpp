#include "ui/win32/Unit1.h"

#include "carryover/run/FoundLanguages.h"
#include "carryover/run/RunCommand.h"
#include "carryover/run/RunController.h"
#include "platform/FileSystem.h"
#include "platform/WideText.h"
#include "ui/win32/DpiScaling.h"
#include "ui/win32/FolderDrop.h"
#include "ui/win32/FolderPicker.h"
#include "ui/win32/LanguageList.h"
#include "ui/win32/MessageBoxes.h"
#include "ui/win32/RememberedFolders.h"
#include "ui/win32/RememberedOptions.h"
#include "ui/win32/RunProgress.h"
#include "ui/win32/UserFiles.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace tagcarry {

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t ClassName[] = L"TForm1";
constexpr char FormCaption[] = "Добавление старых русских тегов";
constexpr int ClientWidth = 782;
constexpr int ClientHeight = 376;

struct TControlSpec {
  HWND TForm1::*Field;
  TControlId Id;
  const wchar_t* Kind;
  const char* Caption;
  RECT Bounds; // left, top, width, height, at 96 DPI
  DWORD Style;
  DWORD ExStyle;
};

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD FormExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD EditStyle = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD ButtonStyle = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD CheckStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
// A caption wider than the right column is broken into lines.
constexpr DWORD NarrowCheckStyle = CheckStyle | BS_MULTILINE;
constexpr DWORD ComboStyle = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

// In the order of declaration, which the dialog keys follow as the tab order. The options
// come between "Close" and "Run!!!", so that the log stays first and "Выбрать.." of the old
// folder last. The combo box's height includes its dropped-down list.
const TControlSpec Controls[] = {
    {&TForm1::Memo1,
     IdMemo1,
     L"EDIT",
     "",
     {24, 183, 624, 185},
     WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
         ES_WANTRETURN,
     WS_EX_CLIENTEDGE},
    {&TForm1::Edit3, IdEdit3, L"EDIT", "", {24, 30, 624, 21}, EditStyle, WS_EX_CLIENTEDGE},
    {&TForm1::Button2, IdButton2, L"BUTTON", "Close", {682, 307, 75, 25}, ButtonStyle, 0},
    {&TForm1::CheckBox1,
     IdCheckBox1,
     L"BUTTON",
     "Менять только тексты (сохранить разметку)",
     {345, 157, 303, 17},
     CheckStyle,
     0},
    {&TForm1::Label1, IdLabel1, L"STATIC", "Язык:", {656, 159, 36, 13}, SS_LEFT, 0},
    {&TForm1::ComboBox1, IdComboBox1, L"COMBOBOX", "", {694, 155, 82, 200}, ComboStyle, 0},
    {&TForm1::CheckBox2,
     IdCheckBox2,
     L"BUTTON",
     "Искать ключи во всех файлах",
     {654, 212, 124, 28},
     NarrowCheckStyle,
     0},
    {&TForm1::CheckBox3,
     IdCheckBox3,
     L"BUTTON",
     "Не останавливаться на ошибках",
     {654, 246, 124, 42},
     NarrowCheckStyle,
     0},
    {&TForm1::Button3, IdButton3, L"BUTTON", "Run!!!", {682, 181, 75, 25}, ButtonStyle, 0},
    // Disabled until a run has written its report.
    {&TForm1::Button7,
     IdButton7,
     L"BUTTON",
     "Отчёт",
     {24, 153, 75, 25},
     ButtonStyle | WS_DISABLED,
     0},
    {&TForm1::Button8,
     IdButton8,
     L"BUTTON",
     "Папка результата",
     {105, 153, 115, 25},
     ButtonStyle,
     0},
    {&TForm1::Edit4, IdEdit4, L"EDIT", "", {24, 127, 624, 21}, EditStyle, WS_EX_CLIENTEDGE},
    {&TForm1::Button1, IdButton1, L"BUTTON", "Выбрать..", {682, 28, 75, 25}, ButtonStyle, 0},
    {&TForm1::Button4, IdButton4, L"BUTTON", "Выбрать..", {682, 124, 75, 25}, ButtonStyle, 0},
    {&TForm1::Edit1, IdEdit1, L"EDIT", "", {24, 78, 624, 21}, EditStyle, WS_EX_CLIENTEDGE},
    {&TForm1::Button5, IdButton5, L"BUTTON", "Выбрать..", {682, 76, 75, 25}, ButtonStyle, 0},
    {&TForm1::Button6, IdButton6, L"BUTTON", "Button6", {264, 152, 75, 25}, ButtonStyle, 0},
};

// Tahoma 8 points: height -11 at 96 DPI.
HFONT CreateFormFont(int Dpi) {
  return ::CreateFontW(-::MulDiv(8, Dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

void RegisterFormClass(HINSTANCE Instance, WNDPROC Procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = Instance;
  windowClass.hIcon = ::LoadIconW(Instance, MAKEINTRESOURCEW(1));
  windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = ClassName;
  ::RegisterClassExW(&windowClass);
}

// The window's outer size around the designed client area at Dpi.
POINT FrameSize(int Dpi) {
  const SIZE client{ScaleLength(ClientWidth, Dpi), ScaleLength(ClientHeight, Dpi)};
  const SIZE frame = FrameAround(client, FormStyle, FormExStyle, Dpi);
  return {frame.cx, frame.cy};
}

bool IsTicked(HWND CheckBox) {
  return ::SendMessageW(CheckBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Tick(HWND CheckBox, bool Ticked) {
  ::SendMessageW(CheckBox, BM_SETCHECK, Ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Drops the clicks and keys that arrived while a run held the thread, so that none of
// them acts on the window after the run.
void DiscardInputOf(HWND Window) {
  MSG message;
  while (::PeekMessageW(&message, Window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (::PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}

// The files the run will handle, for its progress. A folder that cannot be read counts none
// here: the run itself tells why.
int FilesToRun(const TRunFolders& Folders) {
  try {
    return CountRunFiles(Folders);
  } catch (...) {
    return 0;
  }
}

} // namespace

std::string WindowText(HWND Window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(Window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

void SetWindowText(HWND Window, const std::string& Text) {
  ::SetWindowTextW(Window, Utf8ToWide(Text).c_str());
}

TForm1::TForm1(HINSTANCE Instance) : Instance(Instance) {
  RegisterFormClass(Instance, WindowProc);
  const POINT frame = FrameSize(Dpi);
  Window = ::CreateWindowExW(FormExStyle, ClassName, Utf8ToWide(FormCaption).c_str(), FormStyle, 0,
                             0, frame.x, frame.y, nullptr, nullptr, Instance, this);
  if (!Window)
    throw std::runtime_error("Cannot create the main window");
  // Only the window knows the DPI of the monitor it was put on.
  Dpi = WindowDpi(Window);
  Font.Reset(CreateFormFont(Dpi));
  const POINT scaled = FrameSize(Dpi);
  ::SetWindowPos(Window, nullptr, 0, 0, scaled.x, scaled.y,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetIcons();
  CreateControls();
  ::DragAcceptFiles(Window, TRUE);
  FormCreate();
}

// The icon of the frame and the task bar, in the sizes the system asks for.
void TForm1::SetIcons() {
  const std::pair<WPARAM, int> sizes[] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
  for (const auto& [kind, metric] : sizes) {
    const int side = ::GetSystemMetrics(metric);
    const HANDLE icon =
        ::LoadImageW(Instance, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, LR_DEFAULTCOLOR);
    ::SendMessageW(Window, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
  }
}

void TForm1::CreateControls() {
  for (const TControlSpec& spec : Controls) {
    const DWORD visible = spec.Id == IdButton6 ? 0 : WS_VISIBLE; // Button6 is never shown
    const RECT bounds = ScaleBounds(spec.Bounds, Dpi);
    HWND control = ::CreateWindowExW(
        spec.ExStyle, spec.Kind, Utf8ToWide(spec.Caption).c_str(), WS_CHILD | visible | spec.Style,
        bounds.left, bounds.top, bounds.right, bounds.bottom, Window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.Id)), Instance, nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font.Get()), FALSE);
    this->*spec.Field = control;
  }
  // The log may grow far beyond an edit box's default 32 K characters.
  ::SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);
  Log = std::make_unique<TMemoLog>(Memo1);
}

// The controls and their font at the new DPI, then the window in the place the system
// suggests for it there.
void TForm1::Rescale(int NewDpi, const RECT& Suggested) {
  Dpi = NewDpi;
  const HFONT font = CreateFormFont(Dpi);
  for (const TControlSpec& spec : Controls) {
    const HWND control = this->*spec.Field;
    const RECT bounds = ScaleBounds(spec.Bounds, Dpi);
    ::SetWindowPos(control, nullptr, bounds.left, bounds.top, bounds.right, bounds.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // Only now that no control uses it any more.
  Font.Reset(font);
  ::SetWindowPos(Window, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TForm1::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
    form->Window = Window;
    ::SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(Window, GWLP_USERDATA));
  return form ? form->Handle(Message, WParam, LParam)
              : ::DefWindowProcW(Window, Message, WParam, LParam);
}

LRESULT TForm1::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
  case WM_COMMAND:
    if (LOWORD(WParam) == IdComboBox1) {
      if (HIWORD(WParam) == CBN_DROPDOWN)
        Dispatch(&TForm1::ComboBox1DropDown);
      return 0;
    }
    if (HIWORD(WParam) == BN_CLICKED) {
      Command(LOWORD(WParam));
      return 0;
    }
    break;
  case WM_GETMINMAXINFO:
    // The controls stand at fixed places: any smaller and "Run!!!" and "Close" drop out of
    // view.
    reinterpret_cast<MINMAXINFO*>(LParam)->ptMinTrackSize = FrameSize(Dpi);
    return 0;
  case WM_DPICHANGED:
    // Moved onto a monitor of another DPI, or the monitor's DPI changed.
    Rescale(HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam));
    return 0;
  case WM_ACTIVATE:
    // The control that had the focus has it again when the window is back from a box or
    // another program.
    if (LOWORD(WParam) == WA_INACTIVE) {
      LastFocus = ::GetFocus();
    } else if (LastFocus && ::IsChild(Window, LastFocus)) {
      ::SetFocus(LastFocus);
      return 0;
    }
    break;
  case WM_DROPFILES:
    TakeFolderDrop(reinterpret_cast<HDROP>(WParam), Window, {Edit3, Edit1, Edit4});
    return 0;
  case WM_CLOSE:
    RememberSettings(BoxFolders());
    ::DestroyWindow(Window);
    return 0;
  case WM_ENDSESSION:
    // The system ends the session without closing the window first.
    if (WParam)
      RememberSettings(BoxFolders());
    return 0;
  case WM_DESTROY:
    ::PostQuitMessage(0);
    return 0;
  default:
    break;
  }
  return ::DefWindowProcW(Window, Message, WParam, LParam);
}

// The button pressed has the focus again after its command: a box takes it away.
void TForm1::Command(int Id) {
  RunHandler(Id);
  if (::IsWindow(Window) && Id != IdButton2)
    ::SetFocus(::GetDlgItem(Window, Id));
}

void TForm1::RunHandler(int Id) {
  switch (Id) {
  case IdButton1:
    return Dispatch(&TForm1::Button1Click);
  case IdButton2:
    return Dispatch(&TForm1::Button2Click);
  case IdButton3:
    return Dispatch(&TForm1::Button3Click);
  case IdButton4:
    return Dispatch(&TForm1::Button4Click);
  case IdButton5:
    return Dispatch(&TForm1::Button5Click);
  case IdButton7:
    return Dispatch(&TForm1::Button7Click);
  case IdButton8:
    return Dispatch(&TForm1::Button8Click);
  default:
    return;
  }
}

// A failure that ends a command is shown here, where the click arrives: no exception may
// cross the window procedure into the system. The window stays usable.
void TForm1::Dispatch(void (TForm1::*Handler)()) {
  try {
    (this->*Handler)();
  } catch (const std::exception& failure) {
    ShowFailureMessage(Window, failure);
  } catch (...) {
    ShowFailureMessage(Window, std::runtime_error("Unknown failure"));
  }
}

void TForm1::FormCreate() {
  const TRunFolders defaults = DefaultRunFolders(CurrentDirectory());
  ShowFolders(StartFolders(ReadRememberedFolders(RememberedFoldersFile()), defaults));
  ShowChoices(ReadRememberedOptions(SettingsFile()));
}

void TForm1::Button1Click() {
  ChooseFolder(Edit3, "Выберите директорию с новой версией мода");
}

void TForm1::Button5Click() {
  ChooseFolder(Edit1, "Выберите директорию со старой версией мода");
}

void TForm1::Button4Click() {
  ChooseFolder(Edit4, "Выберите директорию, куда сохранится результат");
}

void TForm1::ChooseFolder(HWND Edit, const char* Title) {
  std::string path = WindowText(Edit);
  BrowseForFolder(Window, Title, {}, path);
  SetWindowText(Edit, path);
}

void TForm1::Button7Click() {
  OpenPath(LastReport);
}

void TForm1::Button8Click() {
  OpenPath(Utf8ToWide(WindowText(Edit4)));
}

void TForm1::OpenPath(const std::wstring& Path) {
  if (!Open(Path))
    ShowWarningMessage(Window, "Не удалось открыть " + WideToUtf8(Path));
}

void TForm1::ComboBox1DropDown() {
  FillLanguageList(ComboBox1, LanguagesIn(WindowText(Edit3)));
}

void TForm1::Button2Click() {
  ::SendMessageW(Window, WM_CLOSE, 0, 0);
}

class TForm1::TRunPart final : public TRunView {
public:
  explicit TRunPart(TForm1& Form) : Form(Form) {}

  TRunFolders ShownFolders() const override { return Form.BoxFolders(); }
  void ShowFolders(const TRunFolders& Folders) override { Form.ShowFolders(Folders); }
  TWindowChoices ShownChoices() const override { return Form.BoxChoices(); }
  void RememberSettings(const TRunFolders& Folders) override { Form.RememberSettings(Folders); }
  void AppendLog(const std::string& Line) override { Form.Log->Append(Line); }
  void ClearLog() override { Form.Log->Clear(); }
  void FlushLog() override { Form.Log->Flush(); }
  void DiscardQueuedInput() override { DiscardInputOf(Form.Window); }
  void ShowPlainBox(const std::string& Text) override { ShowPlainMessage(Form.Window, Text); }
  void ShowWarningBox(const std::string& Text, const std::string& Details) override {
    ShowWarningMessage(Form.Window, Text, Details);
  }

  // The run holds the thread, so the window takes no input meanwhile, and what waited is
  // discarded after it: nothing to mark.
  std::unique_ptr<TWindowState> MarkBusy() override { return nullptr; }

  std::unique_ptr<TRunProgressView> ShowProgress(const TRunFolders& Folders) override {
    return std::make_unique<TRunProgress>(Form.Window, FormCaption, FilesToRun(Folders));
  }

  // A report left by an earlier run (or another window) must not pass for this run's.
  std::string ForgetLastReport() override {
    Form.LastReport.clear();
    ::EnableWindow(Form.Button7, FALSE);
    const std::wstring file = RunReportFile();
    if (!file.empty())
      ::DeleteFileW(file.c_str());
    return WideToUtf8(file);
  }

  void KeepReport(const std::string& Name) override {
    const std::wstring file = Utf8ToWide(Name);
    if (file.empty() || ::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES)
      return;
    Form.LastReport = file;
    ::EnableWindow(Form.Button7, TRUE);
  }

private:
  TForm1& Form;
};

void TForm1::Button3Click() {
  TRunPart view(*this);
  RunButtonPressed(view);
}

TRunFolders TForm1::BoxFolders() const {
  return {WindowText(Edit3), WindowText(Edit1), WindowText(Edit4)};
}

// The options go with the folders: each start shows them as the last run or Close left them.
void TForm1::RememberSettings(const TRunFolders& Folders) {
  WriteRememberedFolders(RememberedFoldersFile(), Folders);
  WriteRememberedOptions(SettingsFile(), BoxChoices());
}

TWindowChoices TForm1::BoxChoices() const {
  TWindowChoices choices;
  choices.KeepLayout = IsTicked(CheckBox1);
  choices.Language = ChosenLanguage(WindowText(ComboBox1));
  choices.AcrossFiles = IsTicked(CheckBox2);
  choices.KeepGoing = IsTicked(CheckBox3);
  return choices;
}

void TForm1::ShowChoices(const TWindowChoices& Choices) {
  Tick(CheckBox1, Choices.KeepLayout);
  SetWindowText(ComboBox1, Choices.Language);
  Tick(CheckBox2, Choices.AcrossFiles);
  Tick(CheckBox3, Choices.KeepGoing);
}

void TForm1::ShowFolders(const TRunFolders& Folders) {
  SetWindowText(Edit3, Folders.NewDir);
  SetWindowText(Edit1, Folders.OldDir);
  SetWindowText(Edit4, Folders.ResultDir);
}

} // namespace tagcarry
