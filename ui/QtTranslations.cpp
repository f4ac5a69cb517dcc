#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tagcarry {

// Debian keeps Qt's translations (package qt6-translations-l10n) where QLibraryInfo says.
TQtTranslations::TQtTranslations() {
  const QString Folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (Translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), Folder))
    Installed = QCoreApplication::installTranslator(&Translator);
}

TQtTranslations::~TQtTranslations() {
  if (Installed)
    QCoreApplication::removeTranslator(&Translator);
}

} // namespace tagcarry
