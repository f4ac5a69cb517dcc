// The translator's options in the window and the buttons that open the report and the result
// folder: how they stand and start, the languages the list offers, the options remembered
// from one window to the next, and all of them held off while a run goes on.

#include "UiTestMain.h"

#include "ModalAnswerer.h"
#include "tests/support/TempTree.h"
#include "ui/LanguageBox.h"
#include "ui/ProgramSettings.h"
#include "ui/Unit1.h"

#include <QTest>

namespace tagcarry {

namespace {

// What a control shows: a button's or label's caption, the text in a box.
QString ShownText(const QWidget* Control) {
  if (const auto* Button = qobject_cast<const QAbstractButton*>(Control))
    return Button->text();
  if (const auto* Label = qobject_cast<const QLabel*>(Control))
    return Label->text();
  if (const auto* Box = qobject_cast<const QComboBox*>(Control))
    return Box->currentText();
  return {};
}

QStringList Items(const QComboBox& Box) {
  QStringList Shown;
  for (int I = 0; I < Box.count(); ++I)
    Shown << Box.itemText(I);
  return Shown;
}

void SetFolders(TForm1& Form, const TTempTree& Tree) {
  Form.Edit3->setText(QString::fromStdString(Tree.Path("new")));
  Form.Edit1->setText(QString::fromStdString(Tree.Path("old")));
  Form.Edit4->setText(QString::fromStdString(Tree.Path("result")));
}

void SetChoices(TForm1& Form, const QString& Language) {
  for (QCheckBox* Box : {Form.CheckBox1, Form.CheckBox2, Form.CheckBox3})
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(7, Box->height() / 2));
  Form.ComboBox1->setEditText(Language);
}

bool AllTicked(const TForm1& Form) {
  return Form.CheckBox1->isChecked() && Form.CheckBox2->isChecked() && Form.CheckBox3->isChecked();
}

} // namespace

class OptionControlsTest : public QObject {
  Q_OBJECT

private slots:
  void init() { ProgramSettings().clear(); }
  void cleanup() { ProgramSettings().clear(); }

  // As the Windows window has them; a caption on two lines is broken at a blank.
  void Controls_data() {
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QRect>("Place");
    QTest::addColumn<int>("Lines");
    QTest::addColumn<bool>("Enabled");
    const auto Row = [](const char* Name, const char* Kind, const char* Caption, QRect Place,
                        int Lines = 1, bool Enabled = true) {
      QTest::newRow(Name) << QString(Kind) << QString::fromUtf8(Caption) << Place << Lines
                          << Enabled;
    };
    Row("CheckBox1", "QCheckBox", "Менять только тексты (сохранить разметку)", {345, 157, 303, 17});
    Row("Label1", "QLabel", "Язык:", {656, 159, 36, 13});
    Row("ComboBox1", "QComboBox", "Russian", {694, 155, 82, 21});
    Row("CheckBox2", "QCheckBox", "Искать ключи во всех файлах", {654, 212, 124, 28}, 2);
    Row("CheckBox3", "QCheckBox", "Не останавливаться на ошибках", {654, 246, 124, 42}, 2);
    Row("Button7", "QPushButton", "Отчёт", {24, 153, 75, 25}, 1, false);
    Row("Button8", "QPushButton", "Папка результата", {105, 153, 115, 25});
  }

  void Controls() {
    QFETCH(QString, Kind);
    QFETCH(QString, Caption);
    QFETCH(QRect, Place);
    QFETCH(int, Lines);
    QFETCH(bool, Enabled);
    TForm1 Form;
    Form.show();
    auto* Control = Form.findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(Control);
    QCOMPARE(QString(Control->metaObject()->className()), Kind);
    QCOMPARE(Control->geometry(), Place);
    QVERIFY(Control->isVisible());
    QCOMPARE(Control->isEnabled(), Enabled);
    const QString Shown = ShownText(Control);
    QCOMPARE(Shown.split('\n').size(), Lines);
    QCOMPARE(QString(Shown).replace('\n', ' '), Caption);
    if (auto* Box = qobject_cast<QCheckBox*>(Control))
      QVERIFY(!Box->isChecked());
  }

  // The list is read from the new folder when it drops down, Russian first; what the box
  // holds stays, and a language typed with blanks around it is taken without them.
  void LanguageListOffersTheNewVersionsLanguages() {
    const TTempTree Tree;
    Tree.Write("new/a.xml", "<Texts><Text><Tag>k</Tag><English>e</English><German>g</German>"
                            "<Russian/></Text></Texts>");
    TForm1 Form;
    Form.show();
    SetFolders(Form, Tree);
    QCOMPARE(Form.ComboBox1->count(), 0);

    Form.ComboBox1->showPopup();
    Form.ComboBox1->hidePopup();
    QCOMPARE(Items(*Form.ComboBox1), QStringList({"Russian", "English", "German"}));
    QCOMPARE(Form.ComboBox1->currentText(), QString("Russian"));

    Form.ComboBox1->setEditText(" Polish ");
    Tree.Write("new/b.xml", "<Texts><Text><Tag>p</Tag><Polish>p</Polish></Text></Texts>");
    Form.ComboBox1->showPopup();
    Form.ComboBox1->hidePopup();
    QCOMPARE(Items(*Form.ComboBox1), QStringList({"Russian", "English", "German", "Polish"}));
    QCOMPARE(Form.ComboBox1->currentText(), QString(" Polish "));
    QCOMPARE(ChosenLanguage(Form.ComboBox1->currentText()), std::string("Polish"));
    QCOMPARE(ChosenLanguage("  "), std::string("Russian"));
  }

  // Kept when the window closes and when a run starts (also one the checks refuse), shown
  // by the next window.
  void ChoicesComeBackInTheNextWindow() {
    {
      TForm1 Form;
      SetChoices(Form, "German");
      Form.close();
    }
    {
      TForm1 Form;
      QVERIFY(AllTicked(Form));
      QCOMPARE(Form.ComboBox1->currentText(), QString("German"));
      SetChoices(Form, "Polish"); // all three untick
      const TTempTree Tree;
      SetFolders(Form, Tree);
      const TBoxAnswerer Boxes;
      QTest::mouseClick(Form.Button3, Qt::LeftButton);
      QCOMPARE(Boxes.Shown.size(), std::size_t(1)); // the new folder is missing
    }
    TForm1 Form;
    QVERIFY(!Form.CheckBox1->isChecked() && !Form.CheckBox2->isChecked() &&
            !Form.CheckBox3->isChecked());
    QCOMPARE(Form.ComboBox1->currentText(), QString("Polish"));
  }

  // While a run goes on the options and "Папка результата" are disabled along with
  // "Run!!!", and so is "Отчёт" until the run has written its report; afterwards all of them
  // can be used again.
  void HeldOffDuringARun() {
    const TTempTree Tree;
    Tree.Write("new/a.xml", "<Texts><Text><Tag>k</Tag><Russian/></Text></Texts>");
    Tree.Write("old/a.xml", "<Texts><Text><Tag>k</Tag><Russian>r</Russian></Text></Texts>");
    TForm1 Form;
    Form.show();
    SetFolders(Form, Tree);
    const QList<QWidget*> Options = {Form.CheckBox1, Form.ComboBox1, Form.CheckBox2,
                                     Form.CheckBox3, Form.Button7,   Form.Button8};
    QStringList EnabledMidRun;
    connect(Form.Memo1, &QPlainTextEdit::textChanged, &Form, [&] {
      for (const QWidget* Control : Options)
        if (Control->isEnabled())
          EnabledMidRun << Control->objectName();
    });

    for (int Run = 0; Run < 2; ++Run)
      QTest::mouseClick(Form.Button3, Qt::LeftButton);

    QCOMPARE(EnabledMidRun, QStringList());
    for (const QWidget* Control : Options)
      QVERIFY2(Control->isEnabled(), qPrintable(Control->objectName()));
  }
};

UI_TEST(OptionControlsTest)

} // namespace tagcarry

#include "OptionControlsTest.moc"
