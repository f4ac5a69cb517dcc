#pragma once

// The language box: an editable list whose items are the languages found in the new
// version, filled each time it drops down (the new folder may have changed since).

#include <QComboBox>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace tagcarry {

class TLanguageBox final : public QComboBox {
public:
  explicit TLanguageBox(QWidget* Parent);

  // Replaces the list with Languages (an empty name left out) and keeps the text typed into
  // the box.
  void SetLanguages(const std::vector<std::string>& Languages);

  // Called when the list is about to drop down, to fill it.
  std::function<void()> DroppingDown;

  void showPopup() override;
};

// The language a run carries: the box's text without surrounding blanks, "Russian" when
// that leaves nothing.
std::string ChosenLanguage(const QString& BoxText);

} // namespace tagcarry
