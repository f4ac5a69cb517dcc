/*
 * Builds the folder request, shows the dialog while the application's other windows are disabled,
 * and tidies the chosen path.
 */
#include "ui/FolderPicker.h"

#include "ui/DisabledWindows.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace tagcarry {

namespace {

// The window that owns the application's dialogs: the active one, else the first visible.
QWidget* ApplicationWindow() {
  if (QWidget* Active = QApplication::activeWindow())
    return Active;
  for (QWidget* Window : QApplication::topLevelWidgets()) {
    if (Window->isVisible())
      return Window;
  }
  return nullptr;
}

// Drops trailing slashes but keeps the last character: "/home/a//" gives "/home/a", and "//" gives
// "/".
std::string FileSystemPath(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

} // namespace

bool BrowseForFolder(const std::string& Title, const std::u16string& RootFolder,
                     std::string& Path) {
  TFolderRequest Request;
  Request.Owner = ApplicationWindow();
  if (!RootFolder.empty())
    Request.Root = QString::fromStdU16String(RootFolder).toStdString();
  Request.Title = Title;
  Request.Start = Path;

  std::optional<std::string> Chosen;
  {
    // The scope ends with the dialog, so the windows are enabled again before the caller goes on.
    const TDisabledWindows Disabled;
    Chosen = ShowBrowseDialog(Request);
  }
  // An empty path counts as cancelled, and Path is not touched.
  if (!Chosen || Chosen->empty())
    return false;
  Path = FileSystemPath(*Chosen);
  return true;
}

} // namespace tagcarry
