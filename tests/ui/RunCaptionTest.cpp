// The window's caption while a run goes on: the share of the files done in front of the
// plain caption, shown as the run goes, and the plain caption again once the run is over,
// however it ended.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempTree.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

namespace tagcarry {

namespace {

const QString Plain = "Добавление старых русских тегов";

QString Caption(int Percent) {
  return QString::number(Percent) + " % — " + Plain;
}

} // namespace

class RunCaptionTest : public QObject {
  Q_OBJECT

private slots:
  // "Old" is the old version's folder as the box names it.
  void Captions_data() {
    QTest::addColumn<QString>("Old");
    QTest::addColumn<bool>("Broken");
    QTest::addColumn<QStringList>("Expected");
    // Four files, one of them a level down: each caption tells those done before it.
    QTest::newRow("finished") << "old" << false
                              << QStringList{Caption(0), Caption(25), Caption(50), Caption(75),
                                             Plain};
    QTest::newRow("refused: no old version") << "olf" << false << QStringList{};
    // The broken file is the only one.
    QTest::newRow("ended by a failure") << "old" << true << QStringList{Caption(0), Plain};
  }

  void Captions() {
    QFETCH(QString, Old);
    QFETCH(bool, Broken);
    QFETCH(QStringList, Expected);
    const TTempTree Tree;
    Tree.Write("old/k.xml", SwordFile(Sword));
    if (Broken) {
      Tree.Write("new/k.xml", "<Texts><Text>BAD</Texts>");
    } else {
      // A pair, which logs lines, and copies, which log none.
      Tree.Write("new/k.xml", SwordFile(""));
      Tree.Write("new/b.txt", "b");
      Tree.Write("new/c.txt", "c");
      Tree.Write("new/sub/d.txt", "d");
    }
    TForm1 Form;
    Form.show();
    Form.Edit3->setText(QString::fromStdString(Tree.Path("new")));
    Form.Edit1->setText(QString::fromStdString(Tree.Path(Old.toStdString())));
    Form.Edit4->setText(QString::fromStdString(Tree.Path("result")));
    const TBoxAnswerer Boxes;
    // Each caption; those set once the log had its first line, which the window must not
    // wait to show until the next line; the caption as it stands whenever the event loop
    // turns after a change.
    QStringList Captions, AfterFirstLine, Turned;
    connect(&Form, &QWidget::windowTitleChanged, &Form, [&](const QString& Title) {
      Captions << Title;
      if (!Form.Memo1->toPlainText().isEmpty())
        AfterFirstLine << Title;
      QTimer::singleShot(0, &Form, [&] { Turned << Form.windowTitle(); });
    });

    QTest::mouseClick(Form.Button3, Qt::LeftButton);
    QCoreApplication::processEvents();

    QCOMPARE(Captions, Expected);
    QCOMPARE(Form.windowTitle(), Plain);
    for (const QString& Title : AfterFirstLine)
      QVERIFY2(Turned.contains(Title), qPrintable(Title + " never reached the screen"));
  }
};

UI_TEST(RunCaptionTest)

} // namespace tagcarry

#include "RunCaptionTest.moc"
