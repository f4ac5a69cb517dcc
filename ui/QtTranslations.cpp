/*
 * Puts two translators into the application while one object lives: Qt's qtbase catalogue for the
 * system locale and, on a Russian system, a small table of Russian texts.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace tagcarry {

namespace {

struct TGap {
  const char* Context;
  const char* Source;
  const char* Russian;
};

const TGap Gaps[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"tagcarry", "Warning", "Предупреждение"},
};

} // namespace

QString TRussianGaps::translate(const char* Context, const char* Source, const char*, int) const {
  for (const TGap& Gap : Gaps)
    if (std::strcmp(Context, Gap.Context) == 0 && std::strcmp(Source, Gap.Source) == 0)
      return QString::fromUtf8(Gap.Russian);
  // A null string tells Qt that this translator lacks the text, so the search goes on to
  // translators installed earlier.
  return {};
}

// Debian keeps Qt's translations (package qt6-translations-l10n) where QLibraryInfo says.
TQtTranslations::TQtTranslations() {
  const QString Folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (Translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"), Folder))
    Installed = QCoreApplication::installTranslator(&Translator);
  // Installed after the catalogue because Qt asks the newest translator first; the table's texts
  // therefore win over the catalogue's.
  if (QLocale::system().language() == QLocale::Russian)
    GapsInstalled = QCoreApplication::installTranslator(&Gaps);
}

TQtTranslations::~TQtTranslations() {
  if (GapsInstalled)
    QCoreApplication::removeTranslator(&Gaps);
  if (Installed)
    QCoreApplication::removeTranslator(&Translator);
}

QString WarningCaption() {
  return QCoreApplication::translate("tagcarry", "Warning");
}

} // namespace tagcarry
