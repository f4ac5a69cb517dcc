// Qt's own dialogs speak the system's language: run under a Russian locale (see
// CMakeLists.txt), the folder dialog and the error box show Russian buttons.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "carryover/run/RunFailure.h"
#include "ui/MessageBoxes.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"

#include <QAbstractFileIconProvider>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace tagcarry {

namespace {

// The texts of the buttons of the first modal window that opens, which it then closes.
class TButtonReader {
public:
  TButtonReader()
      : Answerer([this](QWidget* Modal) {
          if (Read)
            return;
          Read = true;
          for (const QPushButton* Button : Modal->findChildren<QPushButton*>())
            Texts << Button->text();
          qobject_cast<QDialog*>(Modal)->reject();
        }) {}

  QStringList Texts;

private:
  bool Read = false;
  TModalAnswerer Answerer;
};

} // namespace

class TranslationTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY2(QLocale::system().language() == QLocale::Russian,
             "this test runs under LANG=ru_RU.UTF-8");
  }

  void FolderDialog() {
    const TQtTranslations Translations;
    QVERIFY(Translations.Loaded());
    TForm1 Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    const TButtonReader Buttons;
    QTest::mouseClick(Form.Button1, Qt::LeftButton);
    QVERIFY2(Buttons.Texts.contains("&Выбрать"), qPrintable(Buttons.Texts.join(", ")));
    QVERIFY2(Buttons.Texts.contains("Отмена"), qPrintable(Buttons.Texts.join(", ")));
  }

  void ErrorBox() {
    const TQtTranslations Translations;
    TForm1 Form;
    const TButtonReader Buttons;
    ShowFailureMessage(&Form, ERunFileFailure("Invalid XML Element: Unexpected end of data",
                                              "/mod/a.xml", TFileAction::Reading));
    QVERIFY2(Buttons.Texts.contains("Показать подробности..."),
             qPrintable(Buttons.Texts.join(", ")));
  }

  // The pieces Qt's translation leaves in English: the warning box's caption and the type
  // of a folder in the folder dialog's list.
  void NoEnglishLeft() {
    const TQtTranslations Translations;
    TForm1 Form;
    const TBoxAnswerer Boxes;
    ShowWarningMessage(&Form, "Cannot create directory");
    QCOMPARE(Boxes.Shown.size(), std::size_t(1));
    QCOMPARE(Boxes.Shown.front().Caption, QString("Предупреждение"));
    QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QString("Папка"));
  }
};

UI_TEST(TranslationTest)

} // namespace tagcarry

#include "TranslationTest.moc"
