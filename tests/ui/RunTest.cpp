// "Run!!!" from the window: the log, the folders written back, the window busy meanwhile,
// the refusals, a run that a failure ends and the box that says why.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempTree.h"
#include "ui/MessageBoxes.h"
#include "ui/Unit1.h"
#include "xml/XmlDocument.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

namespace tagcarry {

namespace {

const std::string Declaration = "<?xml version=\"1.0\"?>\r\n";

// A new and an old version with one file pair, and one file that is only copied.
void WriteMod(const TTempTree& Tree) {
  Tree.Write("new/a.xml", SwordFile(""));
  Tree.Write("new/readme.txt", "read me");
  Tree.Write("old/a.xml", SwordFile(Sword));
}

void SetFolders(TForm1& Form, const std::string& New, const std::string& Old,
                const std::string& Result) {
  Form.Edit3->setText(QString::fromStdString(New));
  Form.Edit1->setText(QString::fromStdString(Old));
  Form.Edit4->setText(QString::fromStdString(Result));
}

QString Lines(const QStringList& Lines) {
  return Lines.join('\n');
}

QString Q(const std::string& Text) {
  return QString::fromStdString(Text);
}

// What the XML library itself says about a file.
QString ParserMessage(const std::string& Path) {
  try {
    TXmlDocument().LoadFromFile(Path);
  } catch (const TXmlInvalid& Failure) {
    return Q(Failure.what());
  }
  return {};
}

// The log without the statistics line that follows "Finish!" in a finished run; a log that
// does not end with one gains a line saying so, which no expected log holds.
QString WithoutStatistics(const QString& Log) {
  const qsizetype LastLine = Log.lastIndexOf('\n');
  if (LastLine < 0 ||
      !QRegularExpression("^\\d+ records: \\d+ carried, ").match(Log.mid(LastLine + 1)).hasMatch())
    return Log + "\n(no statistics line)";
  return Log.left(LastLine);
}

bool Idle(const TForm1& Form) {
  return !QApplication::overrideCursor() && Form.Button3->isEnabled() &&
         Form.Button1->isEnabled() && Form.Button5->isEnabled() && Form.Button4->isEnabled();
}

// Watches the memo's painting during a run: keeps the last line at each paint, and once
// sends the "Close" button a key press, which the window must not take during the run.
class TPaintProbe : public QObject {
public:
  explicit TPaintProbe(TForm1& Form) : Form(Form) {
    Form.Memo1->viewport()->installEventFilter(this);
  }

  QStringList Painted;

  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      Painted << Form.Memo1->document()->lastBlock().text();
      if (!SentKey) {
        SentKey = true;
        QCoreApplication::postEvent(Form.Button2,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
        QCoreApplication::postEvent(Form.Button2,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, {}));
      }
    }
    return false;
  }

private:
  TForm1& Form;
  bool SentKey = false;
};

} // namespace

class RunTest : public QObject {
  Q_OBJECT

private slots:
  void RunsTheCarryOver() {
    const TTempTree Tree;
    WriteMod(Tree);
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    SetFolders(Form, Tree.Path("new"), Tree.Path("old"), Tree.Path("result"));
    const TBoxAnswerer Boxes;

    // The press paints the window as it stands; the run starts on the release.
    QTest::mousePress(Form.Button3, Qt::LeftButton);
    TPaintProbe Probe(Form);
    QTest::mouseRelease(Form.Button3, Qt::LeftButton);

    const QStringList Expected = {"Обрабатываю файл: " + Q(Tree.Path("new/a.xml")),
                                  "В старой версии: a.xml найдено 1 тегов",
                                  "Изменены 1 тегов",
                                  "Результат: " + Q(Tree.Path("result/a.xml")) + "  .....ok",
                                  "",
                                  "Finish!"};
    QCOMPARE(WithoutStatistics(Form.Memo1->toPlainText()), Lines(Expected));
    QCOMPARE(Form.Memo1->document()->blockCount(), Expected.size() + 1);
    QCOMPARE(Form.Edit3->text(), Q(Tree.Path("new/")));
    QCOMPARE(Form.Edit1->text(), Q(Tree.Path("old/")));
    QCOMPARE(Form.Edit4->text(), Q(Tree.Path("result/")));
    QVERIFY(ReadBytes(Tree.Path("result/a.xml")).find("<Russian>" + Sword + "</Russian>") !=
            std::string::npos);
    QCOMPARE(ReadBytes(Tree.Path("result/readme.txt")), std::string("read me"));
    QVERIFY(Boxes.Shown.empty());

    // Each line was on screen as soon as it was logged, and the key sent meanwhile to
    // "Close" was dropped.
    QCOMPARE(Probe.Painted.mid(0, Expected.size()), Expected);
    QVERIFY(Form.isVisible());
  }

  // While a run goes on: the wait cursor, "Run!!!" and the "Выбрать.." buttons disabled,
  // the event loop turning (a timer fires) but the window taking no key and no close
  // request. All back to normal afterwards.
  void BusyWhileRunning() {
    const TTempTree Tree;
    WriteMod(Tree);
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    SetFolders(Form, Tree.Path("new"), Tree.Path("old"), Tree.Path("result"));
    QStringList Seen;
    bool TimerFiredMidRun = false;
    connect(Form.Memo1, &QPlainTextEdit::textChanged, &Form, [&] {
      const QCursor* Pointer = QApplication::overrideCursor();
      Seen << QString("wait %1, run %2, pickers %3")
                  .arg(Pointer && Pointer->shape() == Qt::WaitCursor)
                  .arg(Form.Button3->isEnabled())
                  .arg(Form.Button1->isEnabled() || Form.Button5->isEnabled() ||
                       Form.Button4->isEnabled());
      if (Seen.size() == 1) {
        QTimer::singleShot(0, &Form, [&] { TimerFiredMidRun = !Form.Button3->isEnabled(); });
        QCoreApplication::postEvent(Form.Memo1,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, {}, "§"));
        QCoreApplication::postEvent(&Form, new QCloseEvent);
      }
    });

    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    QVERIFY(Seen.size() > 1);
    QCOMPARE(Seen.filter("wait 1, run 0, pickers 0").size(), Seen.size());
    QVERIFY(TimerFiredMidRun);
    QVERIFY(WithoutStatistics(Form.Memo1->toPlainText()).endsWith("\nFinish!"));
    QVERIFY(!Form.Memo1->toPlainText().contains("§"));
    QVERIFY(Form.isVisible());
    QVERIFY(Idle(Form));
  }

  // After a run, and after a box that a run showed, the focus is on "Run!!!" again.
  void FocusReturnsToRun() {
    const TTempTree Tree;
    WriteMod(Tree);
    TForm1 Form;
    Form.show();
    Form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    const TBoxAnswerer Boxes;
    for (const std::string& Old : {Tree.Path("old"), Tree.Path("olf")}) {
      SetFolders(Form, Tree.Path("new"), Old, Tree.Path("result"));
      Form.Edit4->setFocus();
      QTest::mouseClick(Form.Button3, Qt::LeftButton);
      QCOMPARE(Form.focusWidget(), Form.Button3);
    }
    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
  }

  // "~" in a message or its details stands for the tree's folder.
  void Refusals_data() {
    QTest::addColumn<QString>("New");
    QTest::addColumn<QString>("Old");
    QTest::addColumn<QString>("Result");
    QTest::addColumn<int>("Icon");
    QTest::addColumn<QString>("Message");
    QTest::addColumn<QString>("Details");
    const QString Placement = "Результат должен размещаться отдельно от источника!!!";
    QTest::newRow("empty old folder") << "new"
                                      << ""
                                      << "result" << int(QMessageBox::NoIcon)
                                      << "the old version folder is not given: its path is empty"
                                      << "";
    QTest::newRow("result inside the old folder")
        << "new"
        << "old"
        << "old/result" << int(QMessageBox::NoIcon) << Placement << "";
    QTest::newRow("new folder missing")
        << "nwe"
        << "old"
        << "result" << int(QMessageBox::NoIcon) << "Папка новой версии не найдена: ~/nwe"
        << "";
    QTest::newRow("old folder missing")
        << "new"
        << "olf"
        << "result" << int(QMessageBox::NoIcon) << "Папка старой версии не найдена: ~/olf"
        << "";
    QTest::newRow("result below a missing folder")
        << "new"
        << "old"
        << "missing/result" << int(QMessageBox::Warning) << "Cannot create directory"
        << "cannot create ~/missing/result: No such file or directory";
  }

  void Refusals() {
    QFETCH(QString, New);
    QFETCH(QString, Old);
    QFETCH(QString, Result);
    QFETCH(int, Icon);
    QFETCH(QString, Message);
    QFETCH(QString, Details);
    const TTempTree Tree;
    WriteMod(Tree);
    const std::string OldDir = Old.isEmpty() ? "" : Tree.Path(Old.toStdString());
    const std::string ResultDir = Tree.Path(Result.toStdString());
    TForm1 Form;
    Form.show();
    SetFolders(Form, Tree.Path(New.toStdString()), OldDir, ResultDir);
    const TBoxAnswerer Boxes;

    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    QCOMPARE(Form.Memo1->toPlainText(), QString("Finish!"));
    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
    const TShownBox& Box = Boxes.Shown.front();
    QCOMPARE(int(Box.Icon), Icon);
    QCOMPARE(Box.Text, QString(Message).replace("~", Q(Tree.Root())));
    QCOMPARE(Box.Details, QString(Details).replace("~", Q(Tree.Root())));
    QCOMPARE(Box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(Box.Default, QMessageBox::Ok);
    if (Icon == QMessageBox::Warning)
      QCOMPARE(Box.Caption, QString("Warning"));
    QCOMPARE(Box.Pointer, Qt::ArrowCursor);
    QVERIFY(Idle(Form));
    QCOMPARE(Form.Edit1->text(), Q(OldDir + "/"));
    QCOMPARE(Form.Edit4->text(), Q(ResultDir + "/"));
    QVERIFY(!std::filesystem::exists(ResultDir));
  }

  // After "Finish!", a warning counts what could not be written or read; the log names
  // each, and shows control bytes from names as \xNN.
  void TellsWhatCouldNotBeDoneAfterFinish() {
    const TTempTree Tree;
    WriteMod(Tree);
    std::filesystem::create_symlink("/proc/self/mem", Tree.Path("new/mem.dat")); // fails when read
    Tree.Write("new/b\x1b[31m.xml", SwordFile(""));
    TForm1 Form;
    Form.show();
    SetFolders(Form, Tree.Path("new"), Tree.Path("old"), Tree.Path("result"));
    const TBoxAnswerer Boxes;

    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    const QString Log = Form.Memo1->toPlainText();
    QVERIFY(WithoutStatistics(Log).endsWith("\nFinish!"));
    QVERIFY(Log.contains("Не удалось прочитать: " + Q(Tree.Path("new/mem.dat")) +
                         " (Input/output error)"));
    QVERIFY(Log.contains("В старой версии xml-файла " + Q(Tree.Path("new/b\\x1B[31m.xml")) +
                         " изменений не было!"));
    QVERIFY(!Log.contains(QChar(0x1b)));
    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
    const TShownBox& Box = Boxes.Shown.front();
    QCOMPARE(Box.Icon, QMessageBox::Warning);
    QCOMPARE(Box.Text, QString("1 files or folders could not be written or read; see the log"));
    QVERIFY(Idle(Form));
  }

  void FailureEndsTheRun() {
    const TTempTree Tree;
    WriteMod(Tree);
    Tree.Write("new/a.xml", Declaration + "<Texts><Text>BAD</Texts>\r\n");
    TForm1 Form;
    Form.show();
    SetFolders(Form, Tree.Path("new"), Tree.Path("old"), Tree.Path("result"));
    const TBoxAnswerer Boxes;

    QTest::mouseClick(Form.Button3, Qt::LeftButton);

    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
    const TShownBox& Box = Boxes.Shown.front();
    QCOMPARE(Box.Icon, QMessageBox::Critical);
    QVERIFY(Box.Text.startsWith("Invalid XML Element: "));
    QCOMPARE(Box.Text, ParserMessage(Tree.Path("new/a.xml")));
    // The failing byte: the "<" of "</Texts>", on the line after the declaration.
    QCOMPARE(Box.Details, "При чтении файла: " + Q(Tree.Path("new/a.xml")) + ":2:17");
    QCOMPARE(Form.Memo1->toPlainText(), "Обрабатываю файл: " + Q(Tree.Path("new/a.xml")));
    QCOMPARE(Form.Edit3->text(), Q(Tree.Path("new/")));
    QVERIFY(Form.isVisible());
    QVERIFY(Form.isEnabled());
    QVERIFY(Idle(Form));

    Tree.Write("new/a.xml", SwordFile(""));
    QTest::mouseClick(Form.Button3, Qt::LeftButton);
    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
    QVERIFY(WithoutStatistics(Form.Memo1->toPlainText()).endsWith("\nFinish!"));
  }

  // The error box breaks a long message only at blanks, never inside a tag: the end tag's
  // name grows a letter at a time, so that each place of the message meets the box's edge,
  // up to messages that need several lines in the widest box.
  void ErrorBoxBreaksOnlyAtBlanks() {
    TForm1 Form;
    const TBoxAnswerer Boxes;
    QStringList Messages;
    for (int Length = 1; Length <= 80; Length += Length < 40 ? 1 : 20)
      Messages << "Invalid XML Element: Erroneous end of tag, expecting </" + QString(Length, 'T') +
                      "> but </Tga> found.";
    for (const QString& Message : Messages)
      ShowFailureMessage(&Form, std::runtime_error(Message.toStdString()));
    QCOMPARE(Boxes.Shown.size(), std::size_t(Messages.size()));
    for (std::size_t I = 0; I < Boxes.Shown.size(); ++I) {
      const QStringList& Lines = Boxes.Shown[I].Lines;
      QCOMPARE(Lines.join("").replace('\n', ' '), Messages[I]);
      for (const QString& Line : Lines.mid(0, Lines.size() - 1))
        QVERIFY2(Line.endsWith(' ') || Line.endsWith('\n'), qPrintable(Lines.join(" | ")));
    }
  }
};

UI_TEST(RunTest)

} // namespace tagcarry

#include "RunTest.moc"
