// The folder picker over a fake dialog (what it asks the dialog for, the result rules, the disabled
// windows), the folder buttons, and once the real Qt dialog.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "tests/support/TempTree.h"
#include "ui/FolderPicker.h"
#include "ui/Unit1.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

namespace tagcarry {

namespace {

// Stands in for the dialog: records what it was asked, then answers as told. Installed for
// its lifetime.
class TFakeFolderDialog final : public TFolderDialogBackend {
public:
  TFakeFolderDialog() { SetFolderDialogBackend(this); }
  // Runs on an early return from a failed check too, so RealDialog, which installs no fake, meets
  // the Qt dialog.
  ~TFakeFolderDialog() override { SetFolderDialogBackend(nullptr); }

  // An empty string held here is a different case from nothing: the dialog closed with a choice
  // but gave no path. Results expects false for both.
  std::optional<std::string> Answer; // nothing: the user cancels
  bool Fails = false;

  int Calls = 0;
  TFolderRequest Request;
  // Starts as true, so a test that expects a disabled owner fails if Browse is never reached.
  bool OwnerEnabledMeanwhile = true;

  std::optional<std::string> Browse(const TFolderRequest& Given) override {
    ++Calls;
    Request = Given;
    // Has to be read during the call, because the window is enabled again by the time
    // BrowseForFolder returns. With no owner it is false as well.
    OwnerEnabledMeanwhile = Given.Owner && Given.Owner->isEnabled();
    // Thrown only after the request is recorded, so a test can still look at what happened before
    // the failure.
    if (Fails)
      throw std::runtime_error("the dialog broke");
    return Answer;
  }
};

} // namespace

class FolderPickerTest : public QObject {
  Q_OBJECT

private slots:
  void AsksTheDialogForTheFolderInTheBox() {
    TForm1 Form;
    Form.show();
    // BrowseForFolder is not told which window it belongs to, yet the form is expected as the
    // owner below, so the form must be active first.
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    TFakeFolderDialog Dialog;
    std::string Path = "/some/start/";

    // Answer is unset, so this is a cancel: the result is false and Path keeps its text, trailing
    // slash included.
    QVERIFY(!BrowseForFolder("Choose", u"", Path));

    QCOMPARE(Dialog.Calls, 1);
    QCOMPARE(Dialog.Request.Title, std::string("Choose"));
    QCOMPARE(Dialog.Request.Owner, static_cast<QWidget*>(&Form));
    QCOMPARE(Dialog.Request.Root, std::string());
    QCOMPARE(Dialog.Request.Start, std::string("/some/start/"));
    // Means "disabled" and not "no owner", since the owner was compared above.
    QVERIFY(!Dialog.OwnerEnabledMeanwhile);
    QVERIFY(Form.isEnabled());
    QCOMPARE(Path, std::string("/some/start/"));

    BrowseForFolder("Choose", u"/srv/mods", Path);
    QCOMPARE(Dialog.Request.Root, std::string("/srv/mods"));
  }

  // Path is what the caller's string holds afterwards; "/start/" in a row means it was left
  // untouched.
  void Results_data() {
    QTest::addColumn<bool>("Chosen");
    QTest::addColumn<QString>("Answer");
    QTest::addColumn<bool>("Result");
    QTest::addColumn<QString>("Path");
    QTest::newRow("a folder") << true << "/m/new" << true << "/m/new";
    QTest::newRow("trailing slash dropped") << true << "/m/new/" << true << "/m/new";
    // Dropping this slash would leave an empty string, which is the "no path" case.
    QTest::newRow("the root keeps its slash") << true << "/" << true << "/";
    QTest::newRow("cancelled") << false << "" << false << "/start/";
    QTest::newRow("no path") << true << "" << false << "/start/";
  }

  void Results() {
    QFETCH(bool, Chosen);
    QFETCH(QString, Answer);
    QFETCH(bool, Result);
    QFETCH(QString, Path);
    TFakeFolderDialog Dialog;
    // Answer is "" both for a cancel and for a dialog without a path; Chosen tells the two apart.
    if (Chosen)
      Dialog.Answer = Answer.toStdString();
    std::string Given = "/start/";
    QCOMPARE(BrowseForFolder("Choose", u"", Given), Result);
    QCOMPARE(QString::fromStdString(Given), Path);
  }

  void WindowsComeBackAfterAFailure() {
    TForm1 Form;
    Form.show();
    TFakeFolderDialog Dialog;
    Dialog.Fails = true;
    std::string Path = "/start/";
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, BrowseForFolder("Choose", u"", Path));
    // Shows that the form really was disabled; without this the next check would also pass for a
    // picker that never touched it.
    QVERIFY(!Dialog.OwnerEnabledMeanwhile);
    QVERIFY(Form.isEnabled());
    QCOMPARE(Path, std::string("/start/"));
  }

  // The row's name is also the object name of the button, by which FolderButtons finds it.
  void FolderButtons_data() {
    QTest::addColumn<QString>("Edit");
    QTest::addColumn<QString>("Title");
    QTest::newRow("Button1") << "Edit3"
                             << "Выберите директорию с новой версией мода";
    QTest::newRow("Button5") << "Edit1"
                             << "Выберите директорию со старой версией мода";
    QTest::newRow("Button4") << "Edit4"
                             << "Выберите директорию, куда сохранится результат";
  }

  void FolderButtons() {
    QFETCH(QString, Edit);
    QFETCH(QString, Title);
    TForm1 Form;
    Form.show();
    auto* Button = Form.findChild<QPushButton*>(QTest::currentDataTag());
    auto* Box = Form.findChild<QLineEdit*>(Edit);
    Box->setText("/мод/было/");
    TFakeFolderDialog Dialog;

    // The first click is a cancel, as Answer is unset: the dialog starts from the box's text and
    // the box keeps it.
    QTest::mouseClick(Button, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(Dialog.Request.Title), Title);
    QCOMPARE(QString::fromStdString(Dialog.Request.Start), QString("/мод/было/"));
    QCOMPARE(Box->text(), QString("/мод/было/"));

    Dialog.Answer = "/мод/стало";
    QTest::mouseClick(Button, Qt::LeftButton);
    QCOMPARE(Box->text(), QString("/мод/стало"));
    QVERIFY(Form.isEnabled());
  }

  // BrowseForFolder blocks here until the dialog closes, so the answerer's timer has to read and
  // accept it from inside that call. The values are copied out and compared afterwards, since a
  // failed check in the lambda would leave only the lambda.
  void RealDialog() {
    const TTempTree Tree;
    Tree.Folder("mods/new");
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    QString Title;
    QStringList Selected;
    bool Folders = false;
    bool EditBox = false;
    // The starting values are all wrong ones, so the checks fail if no file dialog was seen.
    bool FormEnabled = true;
    const TModalAnswerer Answerer([&](QWidget* Modal) {
      auto* Dialog = qobject_cast<QFileDialog*>(Modal);
      if (!Dialog)
        return;
      Title = Dialog->windowTitle();
      Selected = Dialog->selectedFiles();
      Folders = Dialog->fileMode() == QFileDialog::Directory &&
                Dialog->testOption(QFileDialog::ShowDirsOnly);
      EditBox = Dialog->findChild<QLineEdit*>() != nullptr;
      FormEnabled = Form.isEnabled();
      // QFileDialog declares accept() protected while QDialog has it public; the call is virtual,
      // so the file dialog's own version still runs.
      static_cast<QDialog*>(Dialog)->accept();
    });
    // Given with a slash, the folder itself must come up selected, and the path comes back without
    // the slash.
    std::string Path = Tree.Path("mods/new/");

    QVERIFY(BrowseForFolder("Выберите", u"", Path));

    QCOMPARE(Title, QString("Выберите"));
    QCOMPARE(Selected, QStringList{QString::fromStdString(Tree.Path("mods/new"))});
    QVERIFY(Folders);
    QVERIFY(EditBox);
    QVERIFY(!FormEnabled);
    QCOMPARE(Path, Tree.Path("mods/new"));
    QVERIFY(Form.isEnabled());
  }
};

UI_TEST(FolderPickerTest)

} // namespace tagcarry

#include "FolderPickerTest.moc"
