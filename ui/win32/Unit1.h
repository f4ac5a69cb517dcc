#pragma once

// The main window: three folder boxes with their "Выбрать.." buttons, "Run!!!", "Close", the
// log, the translator's options and the buttons that open the report and the result folder,
// as native Windows controls.

#include "ui/win32/DpiScaling.h"
#include "ui/win32/MemoLog.h"
#include "ui/win32/ShellOpen.h"
#include "ui/win32/WinOwners.h"

#include <memory>
#include <string>

#include <windows.h>

namespace tagcarry {

struct TRunFolders;
struct TWindowChoices;

// The controls' identifiers: their numbers in the window.
enum TControlId : int {
  IdMemo1 = 101,
  IdEdit3,
  IdButton2,
  IdButton3,
  IdEdit4,
  IdButton1,
  IdButton4,
  IdEdit1,
  IdButton5,
  IdButton6,
  IdCheckBox1,
  IdLabel1,
  IdComboBox1,
  IdCheckBox2,
  IdCheckBox3,
  IdButton7,
  IdButton8,
};

class TForm1 {
public:
  // Creates the window (hidden until shown) and runs FormCreate.
  explicit TForm1(HINSTANCE Instance);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return Window; }

  // The controls, in their order of declaration, which is also their tab order.
  HWND Memo1 = nullptr;
  HWND Edit3 = nullptr; // the folder of the new version
  HWND Button2 = nullptr;
  HWND CheckBox1 = nullptr; // change only the texts, keep the new file's layout
  HWND Label1 = nullptr;
  HWND ComboBox1 = nullptr; // the carried language
  HWND CheckBox2 = nullptr; // look for keys in all the old files
  HWND CheckBox3 = nullptr; // go on after a file that fails
  HWND Button3 = nullptr;
  HWND Button7 = nullptr; // opens the last run's report
  HWND Button8 = nullptr; // opens the result folder
  HWND Edit4 = nullptr;   // the result folder
  HWND Button1 = nullptr;
  HWND Button4 = nullptr;
  HWND Edit1 = nullptr; // the folder of the old version
  HWND Button5 = nullptr;
  HWND Button6 = nullptr;

  // Fills the folder boxes with the folders remembered from the last time, each that still
  // exists, and the defaults below the current directory for the others.
  void FormCreate();
  void Button1Click();
  void Button2Click();
  // Runs the carry-over with the three folders and the options, its report written into the
  // user's local folder. A failure that ends the run is raised to the caller, after the boxes
  // show the folders as the run used them.
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button7Click();
  void Button8Click();
  // Fills the language list from the new folder the box shows.
  void ComboBox1DropDown();

  // How the report and the result folder are opened; tests put their own in its place.
  TOpenHook Open = OpenInShell;

private:
  static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);
  void CreateControls();
  void Rescale(int NewDpi, const RECT& Suggested);
  void SetIcons();
  void Command(int Id);
  void RunHandler(int Id);
  void Dispatch(void (TForm1::*Handler)());
  void ChooseFolder(HWND Edit, const char* Title);
  // What the window lends the run "Run!!!" starts.
  class TRunPart;
  // The folders as the boxes show them.
  TRunFolders BoxFolders() const;
  void RememberSettings(const TRunFolders& Folders);
  // The options as the controls show them.
  TWindowChoices BoxChoices() const;
  void ShowChoices(const TWindowChoices& Choices);
  void ShowFolders(const TRunFolders& Folders);
  void OpenPath(const std::wstring& Path);

  HINSTANCE Instance;
  HWND Window = nullptr;
  HWND LastFocus = nullptr; // the control that had the focus when the window lost it
  int Dpi = DesignedDpi;    // the DPI the controls are laid out at
  TGdiObject Font;
  std::unique_ptr<TMemoLog> Log;
  std::wstring LastReport; // the report of the last run that wrote one
};

// The application's main window.
extern TForm1* Form1;

// Text of a window or control, as UTF-8.
std::string WindowText(HWND Window);
void SetWindowText(HWND Window, const std::string& Text);

} // namespace tagcarry
