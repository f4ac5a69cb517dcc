/*
 * Hands each folder request to the installed backend, or to Qt's when none is installed.
 */
#include "ui/FolderDialog.h"

#include "ui/QtFolderDialog.h"

namespace tagcarry {

namespace {

// Not owned: a backend must outlive its installation.
TFolderDialogBackend* InstalledBackend = nullptr;

TFolderDialogBackend& CurrentBackend() {
  static TQtFolderDialog QtBackend;
  return InstalledBackend ? *InstalledBackend : QtBackend;
}

} // namespace

std::optional<std::string> ShowBrowseDialog(const TFolderRequest& Request) {
  return CurrentBackend().Browse(Request);
}

void SetFolderDialogBackend(TFolderDialogBackend* Backend) {
  InstalledBackend = Backend;
}

} // namespace tagcarry
