// The window as it opens: its controls, their places, texts and tab order, and the
// defaults it fills in.

#include "UiTestMain.h"

#include "ui/Unit1.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <filesystem>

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

} // namespace

class FormTest : public QObject {
  Q_OBJECT

private slots:
  void Controls_data() {
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QRect>("Geometry");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<bool>("Visible");
    const auto Row = [](const char* Name, const char* Kind, QRect Geometry, const char* Caption,
                        bool Visible = true) {
      QTest::newRow(Name) << QString(Kind) << Geometry << QString::fromUtf8(Caption) << Visible;
    };
    Row("Memo1", "QPlainTextEdit", {24, 183, 624, 185}, "");
    Row("Edit3", "QLineEdit", {24, 30, 624, 21}, "");
    Row("Button2", "QPushButton", {682, 307, 75, 25}, "Close");
    Row("Button3", "QPushButton", {682, 181, 75, 25}, "Run!!!");
    Row("Edit4", "QLineEdit", {24, 127, 624, 21}, "");
    Row("Button1", "QPushButton", {682, 28, 75, 25}, "Выбрать..");
    Row("Button4", "QPushButton", {682, 124, 75, 25}, "Выбрать..");
    Row("Edit1", "QLineEdit", {24, 78, 624, 21}, "");
    Row("Button5", "QPushButton", {682, 76, 75, 25}, "Выбрать..");
    Row("Button6", "QPushButton", {264, 152, 75, 25}, "Button6", false);
  }

  void Controls() {
    QFETCH(QString, Kind);
    QFETCH(QRect, Geometry);
    QFETCH(QString, Caption);
    QFETCH(bool, Visible);
    TForm1 Form;
    Form.show();
    auto* Control = Form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(Control);
    QCOMPARE(QString(Control->metaObject()->className()), Kind);
    QCOMPARE(Control->geometry(), Geometry);
    QCOMPARE(Control->isVisible(), Visible);
    if (auto* Button = qobject_cast<QPushButton*>(Control))
      QCOMPARE(Button->text(), Caption);
  }

  void Window() {
    TForm1 Form;
    QCOMPARE(Form.windowTitle(), QString("Добавление старых русских тегов"));
    QCOMPARE(Form.size(), QSize(782, 376));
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
    const QWidget* const Expected[] = {Form.Edit3, Form.Button2, Form.Button3,
                                       Form.Edit4, Form.Button1, Form.Button4,
                                       Form.Edit1, Form.Button5, Form.Memo1};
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
