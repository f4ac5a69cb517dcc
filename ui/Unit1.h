#pragma once

// The main window: three folder boxes with their "Выбрать.." buttons, "Run!!!", "Close", the
// log, the translator's options and the buttons that open the report and the result folder.

#include "ui/DesktopOpen.h"
#include "ui/MemoLog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace tagcarry {

struct TRunFolders;
struct TWindowChoices;
class TLanguageBox;

class TForm1 : public QWidget {
public:
  explicit TForm1(QWidget* Parent = nullptr);

  // The controls, in their order of declaration, which is also their tab order.
  QPlainTextEdit* Memo1;
  QLineEdit* Edit3; // the folder of the new version
  QPushButton* Button2;
  QCheckBox* CheckBox1; // change only the texts, keep the new file's layout
  QLabel* Label1;
  TLanguageBox* ComboBox1; // the carried language
  QCheckBox* CheckBox2;    // look for keys in all the old files
  QCheckBox* CheckBox3;    // go on after a file that fails
  QPushButton* Button3;
  QPushButton* Button7; // opens the last run's report
  QPushButton* Button8; // opens the result folder
  QLineEdit* Edit4;     // the result folder
  QPushButton* Button1;
  QPushButton* Button4;
  QLineEdit* Edit1; // the folder of the old version
  QPushButton* Button5;
  QPushButton* Button6;

  // Fills the folder boxes with the folders remembered from the last start, each that is
  // still there, and the defaults below the current directory for the others; the options
  // as they were remembered with them.
  void FormCreate();
  void Button1Click();
  void Button2Click();
  // Runs the carry-over with the three folders and the options, its report written into the
  // user's cache folder. A failure that ends the run is raised to the caller, after the boxes
  // show the folders as the run used them.
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button7Click();
  void Button8Click();
  // Fills the language list from the new folder the box shows.
  void ComboBox1DropDown();

  // How the report and the result folder are opened; tests put their own in its place.
  TOpenHook Open = OpenOnDesktop;

protected:
  // Remembers the folders and the options for the next start.
  void closeEvent(QCloseEvent* Event) override;

private:
  void SetTabOrder();
  void ConnectHandlers();
  void Dispatch(QWidget& Control, void (TForm1::*Handler)());
  void ChooseFolder(QLineEdit& Edit, const char* Title);
  // What the window lends the run "Run!!!" starts.
  class TRunPart;
  void ShowFolders(const TRunFolders& Folders);
  TRunFolders ShownFolders() const;
  void RememberSettings(const TRunFolders& Folders);
  // The options as the controls show them.
  TWindowChoices ShownChoices() const;
  void ShowChoices(const TWindowChoices& Choices);
  void OpenPath(const QString& Path);

  TMemoLog Log;
  QString LastReport; // the report of the last run that wrote one
};

// The application's main window.
extern TForm1* Form1;

} // namespace tagcarry
