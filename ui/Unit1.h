#pragma once

// The main window: three folder boxes with their "Выбрать.." buttons, "Run!!!", "Close", the
// log, the translator's options and the buttons that open the report and the result folder.

#include "carryover/run/RunController.h"
#include "ui/DesktopOpen.h"
#include "ui/MemoLog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>

namespace tagcarry {

class TLanguageBox;

// The window lends a run what only it can do as its TRunView.
class TForm1 : public QWidget, private TRunView {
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
  void ShowChoices(const TWindowChoices& Choices);
  void OpenPath(const QString& Path);

  // TRunView
  TRunFolders ShownFolders() const override;
  void ShowFolders(const TRunFolders& Folders) override;
  TWindowChoices ShownChoices() const override;
  void RememberSettings(const TRunFolders& Folders) override;
  void AppendLog(const std::string& Line) override;
  void ClearLog() override;
  void FlushLog() override;
  void DiscardQueuedInput() override;
  void ShowPlainBox(const std::string& Text) override;
  void ShowWarningBox(const std::string& Text, const std::string& Details) override;
  std::unique_ptr<TWindowState> MarkBusy() override;
  std::unique_ptr<TRunProgressView> ShowProgress(const TRunFolders& Folders) override;
  // "Отчёт" disabled and the report file removed.
  std::string ForgetLastReport() override;
  // "Отчёт" enabled when the run wrote its report.
  void KeepReport(const std::string& Name) override;

  TMemoLog Log;
  QString LastReport; // the report of the last run that wrote one
};

// The application's main window.
extern TForm1* Form1;

} // namespace tagcarry
