#include "ui/LanguageBox.h"

namespace tagcarry {

TLanguageBox::TLanguageBox(QWidget* Parent) : QComboBox(Parent) {
  setEditable(true);
  // As a native drop-down box: Enter neither adds the typed text to the list nor completes
  // it from the list.
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
}

void TLanguageBox::SetLanguages(const std::vector<std::string>& Languages) {
  const QString Typed = currentText();
  clear();
  for (const std::string& Language : Languages)
    // An empty name is no language to choose (an XML comment among a record's elements
    // reads as one).
    if (!Language.empty())
      addItem(QString::fromStdString(Language));
  setEditText(Typed);
}

void TLanguageBox::showPopup() {
  if (DroppingDown)
    DroppingDown();
  QComboBox::showPopup();
}

std::string ChosenLanguage(const QString& BoxText) {
  const QString Language = BoxText.trimmed();
  return Language.isEmpty() ? std::string("Russian") : Language.toStdString();
}

} // namespace tagcarry
