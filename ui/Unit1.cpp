#include "ui/Unit1.h"

#include "carryover/run/FoundLanguages.h"
#include "carryover/run/RunCommand.h"
#include "carryover/run/RunController.h"
#include "platform/FileSystem.h"
#include "ui/BusyWindow.h"
#include "ui/FolderDrop.h"
#include "ui/FolderPicker.h"
#include "ui/FormFont.h"
#include "ui/LanguageBox.h"
#include "ui/MessageBoxes.h"
#include "ui/QueuedInput.h"
#include "ui/RememberedFolders.h"
#include "ui/RememberedOptions.h"
#include "ui/RunCaption.h"
#include "ui/RunReportFile.h"
#include "ui/WrappedCheckBox.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <initializer_list>
#include <memory>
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

// A caption wider than the right column is broken into lines.
QCheckBox* MakeCheckBox(QWidget* Form, const char* Name, const char* Caption, const QRect& Geometry,
                        bool Wrapped = false) {
  const QString Text = QString::fromUtf8(Caption);
  QCheckBox* Box = Wrapped ? new TWrappedCheckBox(Text, Form) : new QCheckBox(Text, Form);
  Box->setObjectName(QString::fromLatin1(Name));
  Box->setGeometry(Geometry);
  return Box;
}

QLabel* MakeLabel(QWidget* Form, const char* Name, const char* Caption, const QRect& Geometry) {
  auto* Label = new QLabel(QString::fromUtf8(Caption), Form);
  Label->setObjectName(QString::fromLatin1(Name));
  Label->setGeometry(Geometry);
  return Label;
}

TLanguageBox* MakeLanguageBox(QWidget* Form) {
  auto* Box = new TLanguageBox(Form);
  Box->setObjectName(QStringLiteral("ComboBox1"));
  Box->setGeometry(694, 155, 82, 21);
  return Box;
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

// The window marked busy for a run.
class TBusyState final : public TWindowState {
public:
  TBusyState(QWidget& Window, std::initializer_list<QWidget*> Controls) : Busy(Window, Controls) {}

private:
  TBusyWindow Busy;
};

// The run's share of files done in the caption.
class TCaptionProgress final : public TRunProgressView {
public:
  TCaptionProgress(QWidget& Window, const TRunFolders& Folders, TMemoLog& Log)
      : Caption(Window, Folders), Log(Log) {}

  // The run keeps the event loop waiting: without a repaint the caption would change on
  // screen only with the next log line, long after it for a big file copied.
  void FileStarted() override {
    if (Caption.FileStarted())
      Log.RepaintWindow();
  }

private:
  TRunCaption Caption;
  TMemoLog& Log;
};

} // namespace

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent), Memo1(MakeMemo(this)), Edit3(MakeEdit(this, "Edit3", {24, 30, 624, 21})),
      Button2(MakeButton(this, "Button2", "Close", {682, 307, 75, 25})),
      CheckBox1(MakeCheckBox(this, "CheckBox1", "Менять только тексты (сохранить разметку)",
                             {345, 157, 303, 17})),
      Label1(MakeLabel(this, "Label1", "Язык:", {656, 159, 36, 13})),
      ComboBox1(MakeLanguageBox(this)),
      CheckBox2(MakeCheckBox(this, "CheckBox2", "Искать ключи во всех файлах", {654, 212, 124, 28},
                             true)),
      CheckBox3(MakeCheckBox(this, "CheckBox3", "Не останавливаться на ошибках",
                             {654, 246, 124, 42}, true)),
      Button3(MakeButton(this, "Button3", "Run!!!", {682, 181, 75, 25})),
      // Disabled until a run has written its report.
      Button7(MakeButton(this, "Button7", "Отчёт", {24, 153, 75, 25})),
      Button8(MakeButton(this, "Button8", "Папка результата", {105, 153, 115, 25})),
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
  Button7->setEnabled(false);
  SetTabOrder();
  ConnectHandlers();
  for (QLineEdit* Edit : {Edit3, Edit1, Edit4})
    AcceptFolderDrops(*Edit);
  FormCreate();
}

// The options come between "Close" and "Run!!!", so that the log stays first and
// "Выбрать.." of the old folder last.
void TForm1::SetTabOrder() {
  QWidget* const Order[] = {Memo1,     Edit3,   Button2, CheckBox1, ComboBox1, CheckBox2,
                            CheckBox3, Button3, Button7, Button8,   Edit4,     Button1,
                            Button4,   Edit1,   Button5, Button6};
  for (std::size_t I = 1; I < std::size(Order); ++I)
    setTabOrder(Order[I - 1], Order[I]);
}

void TForm1::ConnectHandlers() {
  const std::pair<QPushButton*, void (TForm1::*)()> Handlers[] = {
      {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click},
      {Button3, &TForm1::Button3Click}, {Button4, &TForm1::Button4Click},
      {Button5, &TForm1::Button5Click}, {Button7, &TForm1::Button7Click},
      {Button8, &TForm1::Button8Click}};
  for (const auto& [Button, Handler] : Handlers)
    connect(Button, &QPushButton::clicked, this,
            [this, Button = Button, Handler = Handler] { Dispatch(*Button, Handler); });
  ComboBox1->DroppingDown = [this] { Dispatch(*ComboBox1, &TForm1::ComboBox1DropDown); };
}

// A failure that ends a command is shown here, where the click arrives, so that none
// crosses the event loop; the window stays usable. The control used has the focus again
// afterwards: a run disables it, and a box takes the focus away.
void TForm1::Dispatch(QWidget& Control, void (TForm1::*Handler)()) {
  try {
    (this->*Handler)();
  } catch (const std::exception& Failure) {
    ShowFailureMessage(this, Failure);
  } catch (...) {
    ShowFailureMessage(this, std::runtime_error("Unknown failure"));
  }
  Control.setFocus(Qt::OtherFocusReason);
}

void TForm1::FormCreate() {
  ShowFolders(RememberedOr(DefaultRunFolders(CurrentDirectory())));
  ShowChoices(RememberedChoices());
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

void TForm1::Button7Click() {
  OpenPath(LastReport);
}

void TForm1::Button8Click() {
  OpenPath(Edit4->text());
}

void TForm1::OpenPath(const QString& Path) {
  if (!Open(Path))
    ShowWarningMessage(this, QStringLiteral("Не удалось открыть ") + Path);
}

void TForm1::ComboBox1DropDown() {
  ComboBox1->SetLanguages(LanguagesIn(Text(Edit3)));
}

void TForm1::Button2Click() {
  close();
}

void TForm1::closeEvent(QCloseEvent* Event) {
  RememberSettings(ShownFolders());
  QWidget::closeEvent(Event);
}

class TForm1::TRunPart final : public TRunView {
public:
  explicit TRunPart(TForm1& Form) : Form(Form) {}

  TRunFolders ShownFolders() const override { return Form.ShownFolders(); }
  void ShowFolders(const TRunFolders& Folders) override { Form.ShowFolders(Folders); }
  TWindowChoices ShownChoices() const override { return Form.ShownChoices(); }
  void RememberSettings(const TRunFolders& Folders) override { Form.RememberSettings(Folders); }
  void AppendLog(const std::string& Line) override { Form.Log.Append(ToQString(Line)); }
  void ClearLog() override { Form.Log.Clear(); }
  // Every line is on screen as soon as it is appended.
  void FlushLog() override {}
  void DiscardQueuedInput() override { tagcarry::DiscardQueuedInput(); }
  void ShowPlainBox(const std::string& Text) override { ShowPlainMessage(&Form, ToQString(Text)); }
  void ShowWarningBox(const std::string& Text, const std::string& Details) override {
    ShowWarningMessage(&Form, ToQString(Text), ToQString(Details));
  }

  // "Отчёт" is disabled already, and stays so unless the run writes its report.
  std::unique_ptr<TWindowState> MarkBusy() override {
    return std::make_unique<TBusyState>(
        Form, std::initializer_list<QWidget*>{Form.Button3, Form.Button1, Form.Button4,
                                              Form.Button5, Form.CheckBox1, Form.ComboBox1,
                                              Form.CheckBox2, Form.CheckBox3, Form.Button8});
  }

  std::unique_ptr<TRunProgressView> ShowProgress(const TRunFolders& Folders) override {
    return std::make_unique<TCaptionProgress>(Form, Folders, Form.Log);
  }

  // A report left by an earlier run (or another window) must not pass for this run's.
  std::string ForgetLastReport() override {
    Form.LastReport.clear();
    Form.Button7->setEnabled(false);
    const QString file = RunReportFile();
    if (!file.isEmpty())
      QFile::remove(file);
    return QFile::encodeName(file).toStdString();
  }

  void KeepReport(const std::string& Name) override {
    const QString file = QFile::decodeName(QByteArray::fromStdString(Name));
    if (file.isEmpty() || !QFileInfo::exists(file))
      return;
    Form.LastReport = file;
    Form.Button7->setEnabled(true);
  }

private:
  TForm1& Form;
};

void TForm1::Button3Click() {
  TRunPart view(*this);
  RunButtonPressed(view);
}

void TForm1::ShowFolders(const TRunFolders& Folders) {
  Edit3->setText(ToQString(Folders.NewDir));
  Edit1->setText(ToQString(Folders.OldDir));
  Edit4->setText(ToQString(Folders.ResultDir));
}

TRunFolders TForm1::ShownFolders() const {
  return {Text(Edit3), Text(Edit1), Text(Edit4)};
}

// The options go with the folders: each start shows them as the last run or Close left them.
void TForm1::RememberSettings(const TRunFolders& Folders) {
  RememberFolders(Folders);
  RememberChoices(ShownChoices());
}

TWindowChoices TForm1::ShownChoices() const {
  TWindowChoices Choices;
  Choices.KeepLayout = CheckBox1->isChecked();
  Choices.Language = ChosenLanguage(ComboBox1->currentText());
  Choices.AcrossFiles = CheckBox2->isChecked();
  Choices.KeepGoing = CheckBox3->isChecked();
  return Choices;
}

void TForm1::ShowChoices(const TWindowChoices& Choices) {
  CheckBox1->setChecked(Choices.KeepLayout);
  ComboBox1->setEditText(ToQString(Choices.Language));
  CheckBox2->setChecked(Choices.AcrossFiles);
  CheckBox3->setChecked(Choices.KeepGoing);
}

} // namespace tagcarry
