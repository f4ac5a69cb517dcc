#include "ui/QtFolderDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QWindow>

namespace tagcarry {

namespace {

QString DecodePath(const std::string& Path) {
  return QFile::decodeName(QByteArray::fromStdString(Path));
}

// Opens the folder's parent with the folder selected; a path that names no folder leaves the
// dialog as it is.
void Select(QFileDialog& Dialog, const QString& Path) {
  if (Path.isEmpty())
    return;
  const QFileInfo Folder(QDir::cleanPath(Path));
  if (!Folder.isDir())
    return;
  if (Folder.isRoot()) {
    Dialog.setDirectory(Folder.absoluteFilePath());
    return;
  }
  Dialog.setDirectory(Folder.absolutePath());
  Dialog.selectFile(Folder.fileName());
}

// The dialog has no parent widget, so that disabling the owner does not disable the dialog
// too; the owner's window still keeps it on top and centred.
void SetOwner(QFileDialog& Dialog, QWidget* Owner) {
  if (!Owner)
    return;
  QWindow* OwnerWindow = Owner->window()->windowHandle();
  if (!OwnerWindow)
    return;
  Dialog.winId();
  Dialog.windowHandle()->setTransientParent(OwnerWindow);
}

} // namespace

std::optional<std::string> TQtFolderDialog::Browse(const TFolderRequest& Request) {
  QFileDialog Dialog(nullptr, QString::fromStdString(Request.Title));
  Dialog.setFileMode(QFileDialog::Directory);
  // Qt's own dialog, because only it can be told which folder to select; it always has an
  // edit box and is resizable.
  Dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
  Dialog.setWindowModality(Qt::ApplicationModal);
  SetOwner(Dialog, Request.Owner);
  if (!Request.Root.empty())
    Dialog.setDirectory(DecodePath(Request.Root));
  Select(Dialog, DecodePath(Request.Start));
  if (Dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  const QStringList Chosen = Dialog.selectedFiles();
  if (Chosen.isEmpty())
    return std::nullopt;
  return QFile::encodeName(Chosen.front()).toStdString();
}

} // namespace tagcarry
