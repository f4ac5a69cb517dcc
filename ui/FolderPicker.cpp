#include "ui/FolderPicker.h"

#include "ui/DisabledWindows.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace tagcarry {

thread_local std::string PickerStartPath;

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

std::string FileSystemPath(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/')
    Path.pop_back();
  return Path;
}

} // namespace

bool BrowseForFolder(const std::string& Title, const std::u16string& RootFolder,
                     std::string& Path) {
  PickerStartPath = Path;
  const std::string StartText = Path;
  TBrowseInfo Info;
  Info.Owner = ApplicationWindow();
  if (!RootFolder.empty())
    Info.Root = QString::fromStdU16String(RootFolder).toStdString();
  Info.Title = Title;
  Info.Flags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  Info.Callback = BrowseCallback;
  Info.Data = reinterpret_cast<std::intptr_t>(StartText.c_str());

  std::optional<std::string> Chosen;
  {
    const TDisabledWindows Disabled;
    Chosen = ShowBrowseDialog(Info);
  }
  if (!Chosen || Chosen->empty())
    return false;
  Path = FileSystemPath(*Chosen);
  return true;
}

int BrowseCallback(TBrowseWindow* Window, unsigned Message, std::intptr_t, std::intptr_t) {
  if (Message == BFFM_INITIALIZED)
    Window->SendMessage(BFFM_SETSELECTIONA, 1,
                        reinterpret_cast<std::intptr_t>(PickerStartPath.c_str()));
  return 0;
}

} // namespace tagcarry
