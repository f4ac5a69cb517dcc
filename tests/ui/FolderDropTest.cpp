// Folders dropped from a file manager onto the three folder boxes.

#include "UiTestMain.h"

#include "tests/support/TempTree.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace tagcarry {

namespace {

// "~" at the start of an item stands for the tree's folder, and makes it a local file.
QList<QUrl> Urls(const QStringList& Items, const TTempTree& Tree) {
  QList<QUrl> Result;
  for (const QString& Item : Items)
    Result << (Item.startsWith('~') ? QUrl::fromLocalFile(QString(Item).replace(
                                          0, 1, QString::fromStdString(Tree.Root())))
                                    : QUrl(Item));
  return Result;
}

} // namespace

class FolderDropTest : public QObject {
  Q_OBJECT

private slots:
  // Shown: the box's text after the drop ("~" as above); empty when the drop is refused.
  void Drops_data() {
    QTest::addColumn<QStringList>("Items");
    QTest::addColumn<int>("Actions");
    QTest::addColumn<QString>("Shown");
    const auto Row = [&](const char* Name, const QStringList& Items, const QString& Shown,
                         int Actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
      QTest::newRow(Name) << Items << Actions << Shown;
    };
    Row("a folder", {"~/мод"}, "~/мод");
    Row("a folder named with a trailing slash", {"~/мод/"}, "~/мод");
    Row("a file: its folder", {"~/мод/a.xml"}, "~/мод");
    Row("several: the first", {"~/мод/sub", "~/мод"}, "~/мод/sub");
    Row("the root", {"file:///"}, "/");
    Row("only a link offered", {"~/мод"}, "~/мод", Qt::LinkAction);
    Row("a web address", {"https://example.org/mod/"}, "");
    Row("a web address first", {"https://example.org/mod/", "~/мод"}, "");
    // Taken as a move, the drop would let the file manager delete the folder.
    Row("only a move offered", {"~/мод"}, "", Qt::MoveAction);
  }

  void Drops() {
    QFETCH(QStringList, Items);
    QFETCH(int, Actions);
    QFETCH(QString, Shown);
    const TTempTree Tree;
    Tree.Write("мод/a.xml", "");
    Tree.Folder("мод/sub");
    // File managers offer the items' addresses as text too; a box left to itself types it in.
    QMimeData Data;
    const QList<QUrl> Dropped = Urls(Items, Tree);
    Data.setUrls(Dropped);
    Data.setText(QUrl::toStringList(Dropped).join('\n'));
    const auto Possible = Qt::DropActions(Actions);
    TForm1 Form;
    Form.show();
    for (QLineEdit* Box : {Form.Edit3, Form.Edit1, Form.Edit4}) {
      Box->setText("/было/");
      const QPoint Middle = Box->rect().center();
      QDragEnterEvent Enter(Middle, Possible, &Data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(Box, &Enter);
      QDragMoveEvent Move(Middle, Possible, &Data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(Box, &Move);
      QDropEvent Drop(Middle, Possible, &Data, Qt::LeftButton, {});
      QCoreApplication::sendEvent(Box, &Drop);

      const bool Taken = !Shown.isEmpty();
      for (const QDropEvent* Event :
           {static_cast<QDropEvent*>(&Enter), static_cast<QDropEvent*>(&Move), &Drop}) {
        QCOMPARE(Event->isAccepted(), Taken);
        if (Taken)
          QVERIFY(Event->dropAction() == Qt::CopyAction || Event->dropAction() == Qt::LinkAction);
      }
      QCOMPARE(Box->text(), Taken ? QString(Shown).replace("~", QString::fromStdString(Tree.Root()))
                                  : QString("/было/"));
    }
  }
};

UI_TEST(FolderDropTest)

} // namespace tagcarry

#include "FolderDropTest.moc"
