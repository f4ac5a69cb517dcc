// The folders the window remembers from one start to the next: kept when a run starts and
// when the window closes, given back at the next start while they are still folders.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "carryover/run/RunCommand.h"
#include "platform/FileSystem.h"
#include "tests/support/TempTree.h"
#include "ui/Unit1.h"

#include <QSettings>
#include <QTest>

namespace tagcarry {

namespace {

// The program's settings, as the user finds them.
QSettings Settings() {
  return QSettings("tagcarry", "tagcarry");
}

QString Q(const std::string& Text) {
  return QString::fromStdString(Text);
}

QStringList Boxes(const TForm1& Form) {
  return {Form.Edit3->text(), Form.Edit1->text(), Form.Edit4->text()};
}

void Remember(const QStringList& Folders) {
  QSettings To = Settings();
  To.setValue("folders/new", Folders[0]);
  To.setValue("folders/old", Folders[1]);
  To.setValue("folders/result", Folders[2]);
}

QStringList Defaults() {
  const TRunFolders Folders = DefaultRunFolders(CurrentDirectory());
  return {Q(Folders.NewDir), Q(Folders.OldDir), Q(Folders.ResultDir)};
}

} // namespace

class RememberedFoldersTest : public QObject {
  Q_OBJECT

private slots:
  void init() { Settings().clear(); }
  void cleanup() { Settings().clear(); }

  // As the run took them, with their trailing "/"; the window is not closed, so the run
  // itself kept them.
  void KeepsTheFoldersOfARun() {
    const TTempTree Tree;
    Tree.Write("new/a.txt", "a");
    Tree.Folder("old");
    {
      TForm1 Form;
      Form.Edit3->setText(Q(Tree.Path("new")));
      Form.Edit1->setText(Q(Tree.Path("old")));
      Form.Edit4->setText(Q(Tree.Path("result")));
      const TBoxAnswerer Answered;
      QTest::mouseClick(Form.Button3, Qt::LeftButton);
    }
    const QStringList Kept = {Q(Tree.Path("new/")), Q(Tree.Path("old/")), Q(Tree.Path("result/"))};
    const QSettings File = Settings();
    QCOMPARE(File.value("folders/new").toString(), Kept[0]);
    QCOMPARE(File.value("folders/old").toString(), Kept[1]);
    QCOMPARE(File.value("folders/result").toString(), Kept[2]);
    QCOMPARE(Boxes(TForm1()), Kept);
  }

  // As they stand in the boxes.
  void KeepsTheFoldersAtClose() {
    const TTempTree Tree;
    const QStringList Kept = {Q(Tree.Folder("a")), Q(Tree.Folder("b")), Q(Tree.Folder("c"))};
    {
      TForm1 Form;
      Form.show();
      Form.Edit3->setText(Kept[0]);
      Form.Edit1->setText(Kept[1]);
      Form.Edit4->setText(Kept[2]);
      QTest::mouseClick(Form.Button2, Qt::LeftButton);
      QVERIFY(!Form.isVisible());
    }
    QCOMPARE(Boxes(TForm1()), Kept);
  }

  void NothingRememberedGivesTheDefaults() { QCOMPARE(Boxes(TForm1()), Defaults()); }

  // The box of the new version; the other two remember folders that are there.
  void OneBoxFallsBack_data() {
    QTest::addColumn<QString>("Remembered"); // "~" stands for the tree's folder
    QTest::addColumn<bool>("Restored");
    QTest::newRow("a folder") << "~/mod/" << true;
    QTest::newRow("a folder that has gone") << "~/gone/" << false;
    QTest::newRow("a file in the folder's place") << "~/file" << false;
    QTest::newRow("empty") << "" << false;
  }

  void OneBoxFallsBack() {
    QFETCH(QString, Remembered);
    QFETCH(bool, Restored);
    const TTempTree Tree;
    Tree.Folder("mod");
    Tree.Write("file", "");
    const QString Folder = Remembered.replace("~", Q(Tree.Root()));
    const QString Old = Q(Tree.Folder("old")), Result = Q(Tree.Folder("result"));
    Remember({Folder, Old, Result});
    QCOMPARE(Boxes(TForm1()), QStringList({Restored ? Folder : Defaults()[0], Old, Result}));
  }
};

UI_TEST(RememberedFoldersTest)

} // namespace tagcarry

#include "RememberedFoldersTest.moc"
