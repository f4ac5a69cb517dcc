#pragma once

// The main window: three folder boxes with their "Выбрать.." buttons, "Run!!!", "Close" and
// the log.

#include "ui/MemoLog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace tagcarry {

struct TRunFolders;
struct TRunHooks;
class TRunCaption;

class TForm1 : public QWidget {
public:
  explicit TForm1(QWidget* Parent = nullptr);

  // The controls, in their order of declaration.
  QPlainTextEdit* Memo1;
  QLineEdit* Edit3; // the folder of the new version
  QPushButton* Button2;
  QPushButton* Button3;
  QLineEdit* Edit4; // the result folder
  QPushButton* Button1;
  QPushButton* Button4;
  QLineEdit* Edit1; // the folder of the old version
  QPushButton* Button5;
  QPushButton* Button6;

  // Fills the folder boxes with the folders remembered from the last start, each that is
  // still there, and the defaults below the current directory for the others.
  void FormCreate();
  void Button1Click();
  void Button2Click();
  // Runs the carry-over with the three folders. A failure that ends the run is raised to
  // the caller, after the boxes show the folders as the run used them.
  void Button3Click();
  void Button4Click();
  void Button5Click();

protected:
  // Remembers the folders in the boxes for the next start.
  void closeEvent(QCloseEvent* Event) override;

private:
  void CreateControls();
  void SetTabOrder();
  void ConnectHandlers();
  void Dispatch(QPushButton& Button, void (TForm1::*Handler)());
  void ChooseFolder(QLineEdit& Edit, const char* Title);
  TRunHooks RunHooks(const TRunFolders& Folders, TRunCaption& Caption);
  void ShowFolders(const TRunFolders& Folders);
  TRunFolders ShownFolders() const;

  TMemoLog Log;
};

// The application's main window.
extern TForm1* Form1;

} // namespace tagcarry
