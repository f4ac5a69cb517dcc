// The window as it opens: its controls, how they stand, their texts and tab order, its
// smallest size, and the defaults it fills in.

#include "UiTestMain.h"

#include "ui/LanguageBox.h"
#include "ui/Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace tagcarry {

namespace {

// Changes the current directory for one test and goes back afterwards.
class TCurrentDirectory {
public:
  explicit TCurrentDirectory(const std::filesystem::path& Folder)
      : Previous(std::filesystem::current_path()) {
    std::filesystem::current_path(Folder);
  }
  ~TCurrentDirectory() { std::filesystem::current_path(Previous); }

private:
  std::filesystem::path Previous;
};

QList<QWidget*> VisibleControls(const TForm1& Form) {
  QList<QWidget*> Shown;
  for (QWidget* Control : Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Control->isVisible())
      Shown << Control;
  return Shown;
}

} // namespace

class FormTest : public QObject {
  Q_OBJECT

private slots:
  void Controls_data() {
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<bool>("Visible");
    const auto Row = [](const char* Name, const char* Kind, const char* Caption,
                        bool Visible = true) {
      QTest::newRow(Name) << QString(Kind) << QString::fromUtf8(Caption) << Visible;
    };
    Row("Memo1", "QPlainTextEdit", "");
    Row("Edit3", "QLineEdit", "");
    Row("Button2", "QPushButton", "Close");
    Row("Button3", "QPushButton", "Run!!!");
    Row("Edit4", "QLineEdit", "");
    Row("Button1", "QPushButton", "Выбрать..");
    Row("Button4", "QPushButton", "Выбрать..");
    Row("Edit1", "QLineEdit", "");
    Row("Button5", "QPushButton", "Выбрать..");
    Row("Button6", "QPushButton", "Button6", false);
  }

  void Controls() {
    QFETCH(QString, Kind);
    QFETCH(QString, Caption);
    QFETCH(bool, Visible);
    TForm1 Form;
    Form.show();
    auto* Control = Form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(Control);
    QCOMPARE(QString(Control->metaObject()->className()), Kind);
    QCOMPARE(Control->isVisible(), Visible);
    if (auto* Button = qobject_cast<QPushButton*>(Control))
      QCOMPARE(Button->text(), Caption);
  }

  // From top to bottom the boxes of the new, the old and the result folder, each with its
  // "Выбрать.." on its right, level with it; below them the log, with "Run!!!" beside its
  // top and "Close" beside its lower half; no control covers another.
  void Layout() {
    TForm1 Form;
    Form.show();
    const std::pair<QWidget*, QWidget*> Rows[] = {
        {Form.Edit3, Form.Button1}, {Form.Edit1, Form.Button5}, {Form.Edit4, Form.Button4}};
    int Above = -1;
    for (const auto& [Box, Button] : Rows) {
      QVERIFY(Box->geometry().top() > Above);
      Above = Box->geometry().bottom();
      QVERIFY(Button->geometry().left() > Box->geometry().right());
      QVERIFY(std::abs(Button->geometry().center().y() - Box->geometry().center().y()) <= 3);
    }
    const QRect Memo = Form.Memo1->geometry();
    QVERIFY(Memo.top() > Above);
    QVERIFY(Form.Button3->geometry().left() > Memo.right());
    QVERIFY(std::abs(Form.Button3->geometry().top() - Memo.top()) <= 3);
    QVERIFY(Form.Button2->geometry().left() > Memo.right());
    QVERIFY(Form.Button2->geometry().center().y() > Memo.center().y());
    QVERIFY(Form.Button2->geometry().bottom() <= Memo.bottom());

    // The nine controls of the first window, and the options with the buttons that open the
    // report and the result folder.
    const QList<QWidget*> Shown = VisibleControls(Form);
    const QWidget* const Added[] = {Form.CheckBox1, Form.Label1,  Form.ComboBox1, Form.CheckBox2,
                                    Form.CheckBox3, Form.Button7, Form.Button8};
    QCOMPARE(Shown.size(), 9 + qsizetype(std::size(Added)));
    for (const QWidget* Control : Added)
      QVERIFY2(Shown.contains(Control), qPrintable(Control->objectName()));
    for (qsizetype I = 0; I < Shown.size(); ++I)
      for (qsizetype J = I + 1; J < Shown.size(); ++J)
        QVERIFY2(!Shown[I]->geometry().intersects(Shown[J]->geometry()),
                 qPrintable(Shown[I]->objectName() + " covers " + Shown[J]->objectName()));
  }

  // The window opens at its designed size, which is also its smallest: shrunk, it still
  // shows every control whole.
  void MinimumSize() {
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    QCOMPARE(Form.size(), Form.minimumSize());
    Form.resize(300, 120);
    for (const QWidget* Control : VisibleControls(Form))
      QVERIFY2(Form.rect().contains(Control->geometry()), qPrintable(Control->objectName()));
  }

  void Window() {
    TForm1 Form;
    QCOMPARE(Form.windowTitle(), QString("Добавление старых русских тегов"));
    QCOMPARE(Form.pos(), QPoint(0, 0));

    const QFontInfo Font(Form.Memo1->font());
    const bool HasTahoma = QFontInfo(QFont("Tahoma")).family() == "Tahoma" ||
                           QFileInfo::exists("/usr/share/wine/fonts/tahoma.ttf");
    QCOMPARE(Font.family(), QString(HasTahoma ? "Tahoma" : "DejaVu Sans"));
    QCOMPARE(Font.pointSize(), 8);
    QVERIFY(QFontMetrics(Form.font()).inFontUcs4(U'Д'));

    QCOMPARE(Form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Form.Memo1->document()->blockCount(), 1);
    QCOMPARE(Form.Memo1->toPlainText(), QString());
    QVERIFY(!Form.Memo1->isReadOnly());
  }

  void TabOrder() {
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    Form.Memo1->setFocus();
    // "Отчёт" takes the focus once a run has enabled it.
    Form.Button7->setEnabled(true);
    const QWidget* const Expected[] = {
        Form.Edit3,     Form.Button2, Form.CheckBox1, Form.ComboBox1, Form.CheckBox2,
        Form.CheckBox3, Form.Button3, Form.Button7,   Form.Button8,   Form.Edit4,
        Form.Button1,   Form.Button4, Form.Edit1,     Form.Button5,   Form.Memo1};
    for (const QWidget* Next : Expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), Next);
    }
  }

  void Defaults_data() {
    QTest::addColumn<QString>("Folder");
    QTest::addColumn<QString>("Prefix");
    const QString Temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    QTest::newRow("a folder") << Temp << Temp;
    QTest::newRow("the root doubles its slash") << QString("/") << QString("/");
  }

  void Defaults() {
    QFETCH(QString, Folder);
    QFETCH(QString, Prefix);
    const TCurrentDirectory Current(Folder.toStdString());
    TForm1 Form;
    QCOMPARE(Form.Edit3->text(), Prefix + "/Новая версия мода/");
    QCOMPARE(Form.Edit1->text(), Prefix + "/Старая версия мода/");
    QCOMPARE(Form.Edit4->text(), Prefix + "/Результат/");
  }
};

UI_TEST(FormTest)

} // namespace tagcarry

#include "FormTest.moc"
