/*
 * Stores the three run folders as text in the program's settings and reads them back, testing each
 * against the disk on reading, not on storing.
 */
#include "ui/RememberedFolders.h"

#include "ui/ProgramSettings.h"

#include <QFileInfo>
#include <QString>

namespace tagcarry {

namespace {

const QString NewKey = QStringLiteral("folders/new");
const QString OldKey = QStringLiteral("folders/old");
const QString ResultKey = QStringLiteral("folders/result");

std::string Remembered(const QSettings& From, const QString& Key, const std::string& Default) {
  const QString Folder = From.value(Key).toString();
  // A key never stored reads as an empty string, so a first start and a folder deleted since both
  // end at the default.
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
    return Default;
  return Folder.toStdString();
}

} // namespace

void RememberFolders(const TRunFolders& Folders) {
  QSettings To = ProgramSettings();
  To.setValue(NewKey, QString::fromStdString(Folders.NewDir));
  To.setValue(OldKey, QString::fromStdString(Folders.OldDir));
  To.setValue(ResultKey, QString::fromStdString(Folders.ResultDir));
}

TRunFolders RememberedOr(const TRunFolders& Defaults) {
  const QSettings From = ProgramSettings();
  return {Remembered(From, NewKey, Defaults.NewDir), Remembered(From, OldKey, Defaults.OldDir),
          Remembered(From, ResultKey, Defaults.ResultDir)};
}

} // namespace tagcarry
