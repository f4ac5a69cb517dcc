// The window on a screen that scales it (ctest runs this with QT_SCALE_FACTOR=1.5, as a
// desktop set to 150 % or 144 DPI does): every control shown whole, its caption or text in
// full inside it, and none covering another.

#include "UiTestMain.h"

#include "ui/LanguageBox.h"
#include "ui/Unit1.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace tagcarry {

namespace {

// The room a control gives its caption or text, and that text as it is broken into lines.
QRect TextRoom(QWidget& Control, QStringList& Lines) {
  if (auto* Box = qobject_cast<QCheckBox*>(&Control)) {
    QStyleOptionButton Option;
    Option.initFrom(Box);
    Lines = Box->text().split('\n');
    return Box->style()->subElementRect(QStyle::SE_CheckBoxContents, &Option, Box);
  }
  if (auto* Button = qobject_cast<QPushButton*>(&Control)) {
    QStyleOptionButton Option;
    Option.initFrom(Button);
    Lines = QStringList(Button->text());
    return Button->style()->subElementRect(QStyle::SE_PushButtonContents, &Option, Button);
  }
  if (auto* Label = qobject_cast<QLabel*>(&Control)) {
    Lines = QStringList(Label->text());
    return Label->contentsRect();
  }
  if (auto* Box = qobject_cast<QComboBox*>(&Control)) {
    Lines = QStringList(Box->currentText());
    return Box->lineEdit()->geometry();
  }
  if (auto* Edit = qobject_cast<QLineEdit*>(&Control)) {
    // A folder longer than the box scrolls in it: only the line's height must fit.
    Lines = QStringList(QString());
    return Edit->contentsRect();
  }
  Lines.clear();
  return Control.rect();
}

} // namespace

class ScaledWindowTest : public QObject {
  Q_OBJECT

private slots:
  void EveryControlWholeAtTheScreensScale() {
    const qreal Scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    QCOMPARE(Form.devicePixelRatioF(), Scale);
    QCOMPARE(Form.grab().size(), Form.size() * Scale);

    const QList<QWidget*> Controls = Form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* Control : Controls) {
      const QString Name = Control->objectName();
      if (Control == Form.Button6)
        continue; // never shown
      QVERIFY2(Control->isVisible(), qPrintable(Name));
      QVERIFY2(Form.rect().contains(Control->geometry()), qPrintable(Name));
      for (const QWidget* Other : Controls)
        QVERIFY2(Other == Control || !Other->isVisible() ||
                     !Control->geometry().intersects(Other->geometry()),
                 qPrintable(Name + " covers " + Other->objectName()));
      QStringList Lines;
      const QRect Room = TextRoom(*Control, Lines);
      const QFontMetrics Metrics = Control->fontMetrics();
      QVERIFY2(Lines.size() * Metrics.lineSpacing() <= Room.height(), qPrintable(Name));
      for (const QString& Line : Lines)
        QVERIFY2(Metrics.horizontalAdvance(Line) <= Room.width(), qPrintable(Name + ": " + Line));
    }
  }
};

UI_TEST(ScaledWindowTest)

} // namespace tagcarry

#include "ScaledWindowTest.moc"
