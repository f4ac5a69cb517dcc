// The window's run with its options and report: each option reaches the carry-over, the
// report lands in the user's cache folder, and "Отчёт" and "Папка результата" open what they
// name through the window's open hook, so that no browser or file manager starts here.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "carryover/run/RunCommand.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempTree.h"
#include "ui/LanguageBox.h"
#include "ui/ProgramSettings.h"
#include "ui/RunReportFile.h"
#include "ui/Unit1.h"

#include <QFile>
#include <QTest>
#include <filesystem>

namespace tagcarry {

namespace {

QString Q(const std::string& Text) {
  return QString::fromStdString(Text);
}

void SetFolders(TForm1& Form, const TTempTree& Tree, const std::string& Result = "result") {
  Form.Edit3->setText(Q(Tree.Path("new")));
  Form.Edit1->setText(Q(Tree.Path("old")));
  Form.Edit4->setText(Q(Tree.Path(Result)));
}

// The carry-over itself, without the window, into Result.
void CarryOver(const TTempTree& Tree, const std::string& Result, const TRunOptions& Options) {
  TRunFolders Folders{Tree.Path("new"), Tree.Path("old"), Tree.Path(Result)};
  TRunHooks Hooks;
  Hooks.Log = [](const std::string&) {};
  Hooks.ClearLog = [] {};
  RunCarryOver(Folders, Hooks, nullptr, 0, Options);
}

// The place the tests' main gave the user's cache folder.
QString CacheReport() {
  return QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + "/tagcarry/report.html";
}

// Records what the window asks to open; opens nothing.
struct TOpened {
  explicit TOpened(TForm1& Form, bool Succeeds = true) {
    Form.Open = [this, Succeeds](const QString& Path) {
      Paths << Path;
      return Succeeds;
    };
  }
  QStringList Paths;
};

bool Finished(const QString& Log) {
  const QStringList Lines = Log.split('\n');
  return Lines.size() >= 2 && Lines[Lines.size() - 2] == "Finish!" &&
         Lines.back().contains(" records: ");
}

} // namespace

class WindowRunTest : public QObject {
  Q_OBJECT

private slots:
  void init() { ProgramSettings().clear(); }
  void cleanup() { ProgramSettings().clear(); }

  // Ticked, the result is the new file's own bytes (its declaration, line ends, indentation
  // and comment) with the carried text put in, as the carry-over's keep-layout writes it;
  // unticked, the plain run's.
  void KeepLayoutGivesTheCarryOversResult() {
    const TTempTree Tree;
    Tree.Write("new/a.xml", "<?xml version='1.0' encoding='windows-1251'?>\n<Texts>\n"
                            "\t<!-- kept -->\n\t<Text><Tag>K1</Tag><English>Sword</English>"
                            "<Russian/></Text>\n</Texts>\n");
    Tree.Write("old/a.xml", SwordFile(Sword, Windows1251));
    std::string Written[2];
    for (const bool Ticked : {false, true}) {
      const std::string Result = Ticked ? "kept" : "plain";
      TRunOptions Options;
      Options.KeepLayout = Ticked;
      CarryOver(Tree, "expected-" + Result, Options);
      TForm1 Form;
      SetFolders(Form, Tree, Result);
      Form.CheckBox1->setChecked(Ticked);
      const TBoxAnswerer Boxes;
      QTest::mouseClick(Form.Button3, Qt::LeftButton);
      QVERIFY(Boxes.Shown.empty());
      Written[Ticked] = ReadBytes(Tree.Path(Result + "/a.xml"));
      QCOMPARE(Written[Ticked], ReadBytes(Tree.Path("expected-" + Result + "/a.xml")));
    }
    QVERIFY(Written[true].find("\t<!-- kept -->\n\t<Text><Tag>K1</Tag><English>Sword</English>"
                               "<Russian>" +
                               Sword + "</Russian></Text>\n") != std::string::npos);
    QVERIFY(Written[false] != Written[true]);
  }

  // The language, the keys looked for in all old files, and going on past a broken file:
  // each shows in the result, and the run finishes with its statistics.
  void OtherChoicesReachTheRun_data() {
    QTest::addColumn<QString>("Choice");
    QTest::addColumn<QString>("Carried");
    const std::string German = "<German>Schwert</German>";
    QTest::newRow("language") << "German" << Q(German);
    QTest::newRow("keys in all files") << "CheckBox2" << Q("<Russian>" + Sword + "</Russian>");
    QTest::newRow("keep going") << "CheckBox3" << Q("<Russian>" + Sword + "</Russian>");
  }

  void OtherChoicesReachTheRun() {
    QFETCH(QString, Choice);
    QFETCH(QString, Carried);
    const TTempTree Tree;
    if (Choice == "German") {
      Tree.Write("new/a.xml", "<Texts><Text><Tag>K1</Tag><English>Sword</English><German/>"
                              "</Text></Texts>");
      Tree.Write("old/a.xml", "<Texts><Text><Tag>K1</Tag><English>Sword</English>"
                              "<German>Schwert</German></Text></Texts>");
    } else {
      Tree.Write("new/a.xml", SwordFile(""));
      // Found only by a run that looks into every old file.
      Tree.Write(Choice == "CheckBox2" ? "old/b.xml" : "old/a.xml", SwordFile(Sword));
    }
    if (Choice == "CheckBox3") {
      Tree.Write("new/bad.xml", "<Texts><Text>BAD</Texts>");
      Tree.Write("old/bad.xml", SwordFile(Sword));
    }
    TForm1 Form;
    SetFolders(Form, Tree);
    if (Choice == "German")
      Form.ComboBox1->setEditText(" German ");
    else
      Form.findChild<QCheckBox*>(Choice)->setChecked(true);
    const TBoxAnswerer Boxes;

    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    QVERIFY2(Finished(Form.Memo1->toPlainText()), qPrintable(Form.Memo1->toPlainText()));
    QVERIFY(Q(ReadBytes(Tree.Path("result/a.xml"))).contains(Carried));
    // The broken file is told of after "Finish!", not by an error box that ends the run.
    QCOMPARE(Boxes.Shown.size(), std::size_t(Choice == "CheckBox3" ? 1 : 0));
    if (!Boxes.Shown.empty())
      QCOMPARE(Boxes.Shown.front().Icon, QMessageBox::Warning);
  }

  // The report is written into the user's cache folder, nowhere in the mod's folders;
  // "Отчёт" is enabled by it and opens it, "Папка результата" opens the result box's folder.
  void ButtonsOpenTheReportAndTheResultFolder() {
    const TTempTree Tree;
    Tree.Write("new/a.xml", SwordFile(""));
    Tree.Write("old/a.xml", SwordFile(Sword));
    TForm1 Form;
    TOpened Opened(Form);
    SetFolders(Form, Tree);
    QVERIFY(!Form.Button7->isEnabled());

    QTest::mouseClick(Form.Button3, Qt::LeftButton);
    QVERIFY(Form.Button7->isEnabled());
    QTest::mouseClick(Form.Button7, Qt::LeftButton);
    QTest::mouseClick(Form.Button8, Qt::LeftButton);

    QCOMPARE(RunReportFile(), CacheReport());
    QCOMPARE(Opened.Paths, QStringList({CacheReport(), Q(Tree.Path("result/"))}));
    QVERIFY(ReadBytes(CacheReport().toStdString()).starts_with("<!DOCTYPE html>"));
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Tree.Root()))
      QVERIFY2(Entry.path().extension() != ".html", Entry.path().c_str());
  }

  // A report left by an earlier run goes before the next run, and "Отчёт" waits for the new
  // one: a refused run writes none; a run that a failure ends writes one that says where it
  // stopped.
  void ReportOfEachRunOnly() {
    const TTempTree Tree;
    Tree.Write("new/a.xml", "<Texts><Text>BAD</Texts>");
    TForm1 Form;
    TOpened Opened(Form);
    const TBoxAnswerer Boxes;
    for (const bool Refused : {true, false}) {
      QFile Stale(CacheReport());
      QVERIFY(Stale.open(QIODevice::WriteOnly));
      Stale.write("an earlier run's");
      Stale.close();
      Form.Button7->setEnabled(true);
      if (!Refused)
        Tree.Write("old/a.xml", SwordFile(Sword));
      SetFolders(Form, Tree);
      QTest::mouseClick(Form.Button3, Qt::LeftButton);
      QCOMPARE(QFile::exists(CacheReport()), !Refused);
      QCOMPARE(Form.Button7->isEnabled(), !Refused);
    }
    QCOMPARE(Boxes.Shown.size(), std::size_t(2));
    QVERIFY(Q(ReadBytes(CacheReport().toStdString())).contains("stopped at "));
    QTest::mouseClick(Form.Button7, Qt::LeftButton);
    QCOMPARE(Opened.Paths, QStringList(CacheReport()));
  }

  void FailedOpenIsTold() {
    TForm1 Form;
    TOpened Opened(Form, false);
    Form.Edit4->setText("/nowhere/Результат/");
    const TBoxAnswerer Boxes;
    QTest::mouseClick(Form.Button8, Qt::LeftButton);
    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
    QCOMPARE(Boxes.Shown.front().Icon, QMessageBox::Warning);
    QCOMPARE(Boxes.Shown.front().Text, QString("Не удалось открыть /nowhere/Результат/"));
  }
};

UI_TEST(WindowRunTest)

} // namespace tagcarry

#include "WindowRunTest.moc"
