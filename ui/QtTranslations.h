#pragma once

#include <QTranslator>

namespace tagcarry {

// The few texts that Qt's own Russian translation leaves in English (the type "Folder" in
// the folder dialog's list) and the window's warning caption, in Russian.
class TRussianGaps final : public QTranslator {
public:
  QString translate(const char* Context, const char* Source, const char* Disambiguation = nullptr,
                    int N = -1) const override;
  bool isEmpty() const override { return false; }
};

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
  TRussianGaps Gaps;
  bool Installed = false;
  bool GapsInstalled = false;
};

// The caption of the window's warning box: "Warning", or its translation.
QString WarningCaption();

} // namespace tagcarry
