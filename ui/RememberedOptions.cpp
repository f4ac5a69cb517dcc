/*
 * Writes the run's choices to the program's settings and reads them back over a
 * default-constructed TWindowChoices.
 */
#include "ui/RememberedOptions.h"

#include "ui/ProgramSettings.h"

#include <QString>

namespace tagcarry {

namespace {

const QString KeepLayoutKey = QStringLiteral("options/keepLayout");
const QString LanguageKey = QStringLiteral("options/language");
const QString AcrossFilesKey = QStringLiteral("options/acrossFiles");
const QString KeepGoingKey = QStringLiteral("options/keepGoing");

} // namespace

void RememberChoices(const TWindowChoices& Choices) {
  QSettings To = ProgramSettings();
  To.setValue(KeepLayoutKey, Choices.KeepLayout);
  To.setValue(LanguageKey, QString::fromStdString(Choices.Language));
  To.setValue(AcrossFilesKey, Choices.AcrossFiles);
  To.setValue(KeepGoingKey, Choices.KeepGoing);
}

TWindowChoices RememberedChoices() {
  const QSettings From = ProgramSettings();
  TWindowChoices Choices;
  // The field's own default is passed as the fallback, so a key never stored leaves it unchanged;
  // the two other switches work the same way.
  Choices.KeepLayout = From.value(KeepLayoutKey, Choices.KeepLayout).toBool();
  // A language box left empty would carry no element at all.
  if (const QString Language = From.value(LanguageKey).toString().trimmed(); !Language.isEmpty())
    Choices.Language = Language.toStdString();
  // Settings may hand a switch back as text: toBool() takes "false", "0" and an empty text as
  // false and other text as true.
  Choices.AcrossFiles = From.value(AcrossFilesKey, Choices.AcrossFiles).toBool();
  Choices.KeepGoing = From.value(KeepGoingKey, Choices.KeepGoing).toBool();
  return Choices;
}

} // namespace tagcarry
