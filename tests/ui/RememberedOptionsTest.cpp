// The run choices the window remembers from one start to the next, under the keys the
// program's settings file holds them by.

#include "UiTestMain.h"

#include "ui/ProgramSettings.h"
#include "ui/RememberedOptions.h"

#include <QTest>

namespace tagcarry {

class RememberedOptionsTest : public QObject {
  Q_OBJECT

private slots:
  void init() { ProgramSettings().clear(); }
  void cleanup() { ProgramSettings().clear(); }

  void KeepsEveryChoiceUnderItsKey() {
    RememberChoices({true, "German", true, true});
    const QSettings File = ProgramSettings();
    QCOMPARE(File.value("options/keepLayout").toBool(), true);
    QCOMPARE(File.value("options/language").toString(), QString("German"));
    QCOMPARE(File.value("options/acrossFiles").toBool(), true);
    QCOMPARE(File.value("options/keepGoing").toBool(), true);

    const TWindowChoices Back = RememberedChoices();
    QVERIFY(Back.KeepLayout && Back.AcrossFiles && Back.KeepGoing);
    QCOMPARE(Back.Language, std::string("German"));
  }

  // Nothing kept, or a language box left empty: the plain run, which carries Russian.
  void GivesThePlainRunWhereNothingIsKept() {
    const auto IsPlain = [](const TWindowChoices& Choices) {
      return !Choices.KeepLayout && !Choices.AcrossFiles && !Choices.KeepGoing &&
             Choices.Language == "Russian";
    };
    QVERIFY(IsPlain(RememberedChoices()));
    RememberChoices({false, " ", false, false});
    QVERIFY(IsPlain(RememberedChoices()));
  }
};

UI_TEST(RememberedOptionsTest)

} // namespace tagcarry

#include "RememberedOptionsTest.moc"
