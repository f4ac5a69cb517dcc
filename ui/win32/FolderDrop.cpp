/*
 * Turns a file drop into the text of one edit box. The drop point picks the box, the first dropped
 * item gives the folder, and the text is set only when both are found. The handle is released last
 * because both lookups read from it.
 */
#include "ui/win32/FolderDrop.h"

#include "platform/FileSystem.h"
#include "platform/WideText.h"

#include <algorithm>

namespace tagcarry {

namespace {

std::wstring FirstItem(HDROP Drop) {
  if (::DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0) == 0)
    return {};
  // The length query leaves out the terminating null, so one more is reserved; the resize to the
  // copied length drops it again.
  std::wstring path(::DragQueryFileW(Drop, 0, nullptr, 0) + 1, L'\0');
  path.resize(::DragQueryFileW(Drop, 0, path.data(), static_cast<UINT>(path.size())));
  return path;
}

// "C:\Mods\mod.txt" gives "C:\Mods", "C:\mod.txt" gives "C:\".
std::wstring HoldingFolder(const std::wstring& Path) {
  const std::size_t slash = Path.find_last_of(L"\\/");
  if (slash == std::wstring::npos)
    return {};
  // For "C:\mod.txt" the slash is at index 2, so three characters are kept: "C:" alone would mean
  // the drive's current folder.
  const bool driveRoot = slash == 2 && Path[1] == L':';
  return Path.substr(0, driveRoot ? slash + 1 : slash);
}

HWND BoxUnderDrop(HDROP Drop, HWND Window, std::initializer_list<HWND> Boxes) {
  POINT point{};
  if (!::DragQueryPoint(Drop, &point))
    return nullptr; // on the frame or the caption
  // Over no child this returns Window itself, which the search in Boxes then turns down.
  const HWND child = ::ChildWindowFromPointEx(Window, point, CWP_SKIPINVISIBLE);
  return std::find(Boxes.begin(), Boxes.end(), child) != Boxes.end() ? child : nullptr;
}

} // namespace

std::string DroppedFolder(HDROP Drop) {
  const std::wstring item = FirstItem(Drop);
  if (item.empty())
    return {};
  const std::string path = WideToUtf8(item);
  return IsExistingFolder(path) ? path : WideToUtf8(HoldingFolder(item));
}

void TakeFolderDrop(HDROP Drop, HWND Window, std::initializer_list<HWND> Boxes) {
  if (const HWND box = BoxUnderDrop(Drop, Window, Boxes)) {
    const std::string folder = DroppedFolder(Drop);
    if (!folder.empty())
      ::SetWindowTextW(box, Utf8ToWide(folder).c_str());
  }
  ::DragFinish(Drop);
}

} // namespace tagcarry
