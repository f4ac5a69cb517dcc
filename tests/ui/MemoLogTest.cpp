// The log's repaints for changes outside it, made while a run keeps the event loop waiting:
// at once once the log has lines, but never an empty log flashed at a run's start.

#include "UiTestMain.h"

#include "ui/MemoLog.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace tagcarry {

namespace {

// The memo's last line at each of its paints.
class TPaints : public QObject {
public:
  explicit TPaints(QPlainTextEdit& Memo) : Memo(Memo) { Memo.viewport()->installEventFilter(this); }

  QStringList Painted;

  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint)
      Painted << Memo.document()->lastBlock().text();
    return false;
  }

private:
  QPlainTextEdit& Memo;
};

} // namespace

class MemoLogTest : public QObject {
  Q_OBJECT

private slots:
  void RepaintsTheWindow() {
    QPlainTextEdit Memo;
    Memo.setPlainText("the last run's log");
    Memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Memo));
    TMemoLog Log(Memo);
    const TPaints Paints(Memo);

    bool Fired = false;
    QTimer::singleShot(0, &Memo, [&] { Fired = true; });
    Log.RepaintWindow();
    QVERIFY(Fired);

    // Cleared for a run: nothing painted until its first line, which is the first paint.
    Log.Clear();
    Fired = false;
    QTimer::singleShot(0, &Memo, [&] { Fired = true; });
    Log.RepaintWindow();
    QVERIFY(!Fired);
    Log.Append("first");
    QVERIFY(Fired);
    QCOMPARE(Paints.Painted, QStringList{"first"});
  }
};

UI_TEST(MemoLogTest)

} // namespace tagcarry

#include "MemoLogTest.moc"
