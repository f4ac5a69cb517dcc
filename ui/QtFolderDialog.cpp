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

// Lets the callback select a folder in the open dialog.
class TQtBrowseWindow final : public TBrowseWindow {
public:
  explicit TQtBrowseWindow(QFileDialog& Dialog) : Dialog(Dialog) {}

  std::intptr_t SendMessage(unsigned Message, std::uintptr_t WParam,
                            std::intptr_t LParam) override {
    if (Message == BFFM_SETSELECTIONA && WParam != 0 && LParam != 0)
      Select(QFile::decodeName(reinterpret_cast<const char*>(LParam)));
    return 0;
  }

private:
  // Opens the folder's parent with the folder selected; a path that names no folder
  // leaves the dialog as it is.
  void Select(const QString& Path) {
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

  QFileDialog& Dialog;
};

QFileDialog::Options DialogOptions(unsigned Flags) {
  // The callback must reach into the dialog, which only Qt's own dialog allows. It always
  // has an edit box and is resizable.
  QFileDialog::Options Options = QFileDialog::DontUseNativeDialog;
  if (Flags & BIF_RETURNONLYFSDIRS)
    Options |= QFileDialog::ShowDirsOnly;
  return Options;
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

void ReportSelectionChanges(QFileDialog& Dialog, TQtBrowseWindow& Window, const TBrowseInfo& Info) {
  QObject::connect(&Dialog, &QFileDialog::currentChanged, &Dialog,
                   [&Window, &Info](const QString& Path) {
                     const QByteArray Bytes = QFile::encodeName(Path);
                     Info.Callback(&Window, BFFM_SELCHANGED,
                                   reinterpret_cast<std::intptr_t>(Bytes.constData()), Info.Data);
                   });
}

} // namespace

std::optional<std::string> TQtFolderDialog::Browse(const TBrowseInfo& Info) {
  QFileDialog Dialog(nullptr, QString::fromStdString(Info.Title));
  Dialog.setFileMode(QFileDialog::Directory);
  Dialog.setOptions(DialogOptions(Info.Flags));
  Dialog.setWindowModality(Qt::ApplicationModal);
  SetOwner(Dialog, Info.Owner);
  if (!Info.Root.empty())
    Dialog.setDirectory(DecodePath(Info.Root));
  TQtBrowseWindow Window(Dialog);
  if (Info.Callback) {
    Info.Callback(&Window, BFFM_INITIALIZED, 0, Info.Data);
    ReportSelectionChanges(Dialog, Window, Info);
  }
  if (Dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  const QStringList Chosen = Dialog.selectedFiles();
  if (Chosen.isEmpty())
    return std::nullopt;
  return QFile::encodeName(Chosen.front()).toStdString();
}

} // namespace tagcarry
