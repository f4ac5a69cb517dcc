#pragma once

#include <QTranslator>

namespace tagcarry {

// Qt's own texts (the buttons and captions of its folder dialog and message boxes) in the
// language of the system locale, for as long as it lives. The window's own texts are fixed
// and need none; without this a Russian desktop would show Russian captions beside English
// "Cancel" and "Show Details..." buttons.
class TQtTranslations {
public:
  TQtTranslations();
  ~TQtTranslations();
  TQtTranslations(const TQtTranslations&) = delete;
  TQtTranslations& operator=(const TQtTranslations&) = delete;

  // False when Qt has no translation for the locale (English needs none).
  bool Loaded() const { return Installed; }

private:
  QTranslator Translator;
  bool Installed = false;
};

} // namespace tagcarry
