#include "ui/Unit1.h"

#include "carryover/ControlBytes.h"
#include "carryover/RunCommand.h"
#include "platform/FileSystem.h"
#include "ui/BusyWindow.h"
#include "ui/FolderDrop.h"
#include "ui/FolderPicker.h"
#include "ui/FormFont.h"
#include "ui/MessageBoxes.h"
#include "ui/QueuedInput.h"
#include "ui/RememberedFolders.h"
#include "ui/RunCaption.h"
#include "ui/WindowTexts.h"

#include <QCloseEvent>
#include <exception>
#include <stdexcept>
#include <utility>

namespace tagcarry {

TForm1* Form1 = nullptr;

namespace {

QLineEdit* MakeEdit(QWidget* Form, const char* Name, const QRect& Geometry) {
  auto* Edit = new QLineEdit(Form);
  Edit->setObjectName(QString::fromLatin1(Name));
  Edit->setGeometry(Geometry);
  return Edit;
}

QPushButton* MakeButton(QWidget* Form, const char* Name, const char* Caption,
                        const QRect& Geometry) {
  auto* Button = new QPushButton(QString::fromUtf8(Caption), Form);
  Button->setObjectName(QString::fromLatin1(Name));
  Button->setGeometry(Geometry);
  return Button;
}

QPlainTextEdit* MakeMemo(QWidget* Form) {
  auto* Memo = new QPlainTextEdit(Form);
  Memo->setObjectName(QStringLiteral("Memo1"));
  Memo->setGeometry(24, 183, 624, 185);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setTabChangesFocus(true);
  // The log can grow to many thousands of lines; an undo history of them serves nobody.
  Memo->setUndoRedoEnabled(false);
  return Memo;
}

std::string Text(const QLineEdit* Edit) {
  return Edit->text().toStdString();
}

QString ToQString(const std::string& Text) {
  return QString::fromStdString(Text);
}

// Text from files and names, control bytes shown as \xNN.
QString Shown(const std::string& Text) {
  return ToQString(ShowControlBytes(Text));
}

} // namespace

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent), Memo1(MakeMemo(this)), Edit3(MakeEdit(this, "Edit3", {24, 30, 624, 21})),
      Button2(MakeButton(this, "Button2", "Close", {682, 307, 75, 25})),
      Button3(MakeButton(this, "Button3", "Run!!!", {682, 181, 75, 25})),
      Edit4(MakeEdit(this, "Edit4", {24, 127, 624, 21})),
      Button1(MakeButton(this, "Button1", "Выбрать..", {682, 28, 75, 25})),
      Button4(MakeButton(this, "Button4", "Выбрать..", {682, 124, 75, 25})),
      Edit1(MakeEdit(this, "Edit1", {24, 78, 624, 21})),
      Button5(MakeButton(this, "Button5", "Выбрать..", {682, 76, 75, 25})),
      Button6(MakeButton(this, "Button6", "Button6", {264, 152, 75, 25})), Log(*Memo1) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Добавление старых русских тегов"));
  setFont(FormFont());
  move(0, 0);
  resize(782, 376);
  // The controls stand at fixed places: any smaller and "Run!!!" and "Close" drop out of view.
  setMinimumSize(size());
  Button6->hide();
  SetTabOrder();
  ConnectHandlers();
  for (QLineEdit* Edit : {Edit3, Edit1, Edit4})
    AcceptFolderDrops(*Edit);
  FormCreate();
}

void TForm1::SetTabOrder() {
  QWidget* const Order[] = {Memo1,   Edit3,   Button2, Button3, Edit4,
                            Button1, Button4, Edit1,   Button5, Button6};
  for (std::size_t I = 1; I < std::size(Order); ++I)
    setTabOrder(Order[I - 1], Order[I]);
}

void TForm1::ConnectHandlers() {
  const std::pair<QPushButton*, void (TForm1::*)()> Handlers[] = {{Button1, &TForm1::Button1Click},
                                                                  {Button2, &TForm1::Button2Click},
                                                                  {Button3, &TForm1::Button3Click},
                                                                  {Button4, &TForm1::Button4Click},
                                                                  {Button5, &TForm1::Button5Click}};
  for (const auto& [Button, Handler] : Handlers)
    connect(Button, &QPushButton::clicked, this,
            [this, Button = Button, Handler = Handler] { Dispatch(*Button, Handler); });
}

// A failure that ends a command is shown here, where the click arrives, so that none
// crosses the event loop; the window stays usable. The button pressed has the focus again
// afterwards: a run disables it, and a box takes the focus away.
void TForm1::Dispatch(QPushButton& Button, void (TForm1::*Handler)()) {
  try {
    (this->*Handler)();
  } catch (const std::exception& Failure) {
    ShowFailureMessage(this, Failure);
  } catch (...) {
    ShowFailureMessage(this, std::runtime_error("Unknown failure"));
  }
  Button.setFocus(Qt::OtherFocusReason);
}

void TForm1::FormCreate() {
  ShowFolders(RememberedOr(DefaultRunFolders(CurrentDirectory())));
  // The old-translation table needs no reset here: every run starts with new tables.
}

void TForm1::Button1Click() {
  ChooseFolder(*Edit3, "Выберите директорию с новой версией мода");
}

void TForm1::Button5Click() {
  ChooseFolder(*Edit1, "Выберите директорию со старой версией мода");
}

void TForm1::Button4Click() {
  ChooseFolder(*Edit4, "Выберите директорию, куда сохранится результат");
}

void TForm1::ChooseFolder(QLineEdit& Edit, const char* Title) {
  std::string Path = Text(&Edit);
  BrowseForFolder(Title, {}, Path);
  Edit.setText(ToQString(Path));
}

void TForm1::Button2Click() {
  close();
}

void TForm1::closeEvent(QCloseEvent* Event) {
  RememberFolders(ShownFolders());
  QWidget::closeEvent(Event);
}

void TForm1::Button3Click() {
  TRunFolders Folders = ShownFolders();
  const TBusyWindow Busy(*this, {Button3, Button1, Button4, Button5});
  std::exception_ptr Failure;
  TRunStats Stats;
  try {
    // Ends with the run, before any box that tells how it went.
    TRunCaption Caption(*this, Folders);
    RunCarryOver(Folders, RunHooks(Folders, Caption), &Stats);
  } catch (...) {
    Failure = std::current_exception();
  }
  ShowFolders(Folders);
  DiscardQueuedInput();
  if (Failure)
    std::rethrow_exception(Failure);
  // After "Finish!": the files and folders that could not be written or read.
  if (Stats.Failures > 0)
    ShowWarningMessage(this, ToQString(FailureCountSentence(Stats.Failures)));
}

TRunHooks TForm1::RunHooks(const TRunFolders& Folders, TRunCaption& Caption) {
  TRunHooks Hooks;
  Hooks.Log = [this](const std::string& Line) { Log.Append(Shown(Line)); };
  // The folders gain their trailing "/" before the log is cleared; show them from then on,
  // and keep them so for the next start, whatever the run's checks find.
  Hooks.ClearLog = [this, &Folders] {
    ShowFolders(Folders);
    RememberFolders(Folders);
    Log.Clear();
  };
  // The run keeps the event loop waiting: without a repaint the caption would change on
  // screen only with the next log line, long after it for a big file copied.
  Hooks.FileStarted = [this, &Caption](const std::string&) {
    if (Caption.FileStarted())
      Log.RepaintWindow();
  };
  Hooks.ShowMessage = [this](const std::string& Message) {
    DiscardQueuedInput();
    ShowPlainMessage(this, Shown(Message));
  };
  Hooks.ShowMissingFolder = [this](TSourceFolder Which, const std::string& Folder) {
    DiscardQueuedInput();
    ShowPlainMessage(this, Shown(MissingFolderText(Which, Folder)));
  };
  Hooks.ShowWarning = [this](const std::string& Message, const std::string& Details) {
    DiscardQueuedInput();
    ShowWarningMessage(this, Shown(Message), Shown(Details));
  };
  return Hooks;
}

void TForm1::ShowFolders(const TRunFolders& Folders) {
  Edit3->setText(ToQString(Folders.NewDir));
  Edit1->setText(ToQString(Folders.OldDir));
  Edit4->setText(ToQString(Folders.ResultDir));
}

TRunFolders TForm1::ShownFolders() const {
  return {Text(Edit3), Text(Edit1), Text(Edit4)};
}

} // namespace tagcarry
