#include "ui/RememberedFolders.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>

namespace tagcarry {

namespace {

const QString NewKey = QStringLiteral("folders/new");
const QString OldKey = QStringLiteral("folders/old");
const QString ResultKey = QStringLiteral("folders/result");

// Named here rather than taken from the application, so that the window's tests read and
// write the same place as the program.
QSettings Settings() {
  return QSettings(QStringLiteral("tagcarry"), QStringLiteral("tagcarry"));
}

std::string Remembered(const QSettings& From, const QString& Key, const std::string& Default) {
  const QString Folder = From.value(Key).toString();
  if (Folder.isEmpty() || !QFileInfo(Folder).isDir())
    return Default;
  return Folder.toStdString();
}

} // namespace

void RememberFolders(const TRunFolders& Folders) {
  QSettings To = Settings();
  To.setValue(NewKey, QString::fromStdString(Folders.NewDir));
  To.setValue(OldKey, QString::fromStdString(Folders.OldDir));
  To.setValue(ResultKey, QString::fromStdString(Folders.ResultDir));
}

TRunFolders RememberedOr(const TRunFolders& Defaults) {
  const QSettings From = Settings();
  return {Remembered(From, NewKey, Defaults.NewDir), Remembered(From, OldKey, Defaults.OldDir),
          Remembered(From, ResultKey, Defaults.ResultDir)};
}

} // namespace tagcarry
