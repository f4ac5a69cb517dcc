#include "ui/win32/FolderPicker.h"

#include "platform/WideText.h"
#include "ui/win32/DisabledWindows.h"
#include "ui/win32/WinOwners.h"

#include <string>
#include <utility>
#include <vector>

#include <shlobj.h>

namespace tagcarry {

thread_local std::string PickerStartPath;

namespace {

// BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE
constexpr UINT PickerFlags = 0x0055;

// The item list of RootFolder for the dialog's root; null when none is given or it does
// not parse. The caller frees it with the shell's allocator.
LPITEMIDLIST ParsedRoot(HWND Owner, const std::wstring& RootFolder, IShellFolder* Desktop) {
  if (RootFolder.empty() || !Desktop)
    return nullptr;
  LPITEMIDLIST root = nullptr;
  std::wstring name = RootFolder;
  if (FAILED(Desktop->ParseDisplayName(Owner, nullptr, name.data(), nullptr, &root, nullptr)))
    return nullptr;
  return root;
}

// The folders a path passes through, outermost first, the drive root (or share) included:
// "C:\a\b\" gives "C:\", "C:\a", "C:\a\b".
std::vector<std::wstring> FoldersOnPath(const std::wstring& Path) {
  std::vector<std::wstring> folders;
  const auto isSlash = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  std::size_t from = 0;
  if (Path.size() >= 2 && isSlash(Path[0]) && isSlash(Path[1])) {
    // \\server\share: the share is the first folder that can be listed.
    from = Path.find_first_of(L"\\/", 2);
    from = from == std::wstring::npos ? Path.size() : from + 1;
  }
  for (std::size_t i = from; i <= Path.size(); ++i) {
    if (i < Path.size() && !isSlash(Path[i]))
      continue;
    std::wstring folder = Path.substr(0, i);
    if (folder.size() == 2 && folder[1] == L':')
      folder += L'\\';
    if (!folder.empty() && (folders.empty() || folders.back() != folder))
      folders.push_back(std::move(folder));
  }
  return folders;
}

// Lists each folder on the path once. The dialog selects a path by parsing it into item IDs
// and comparing them byte for byte with the IDs of its tree's items. Under Wine an item ID
// holds the folder's last access time, and the first listing of a folder since it changed
// moves that time forward (relatime): the parse lists the folders on the path after taking
// their IDs, the tree takes its IDs after that, they differ whenever the two times fall in
// different two-second steps, and the dialog then falls back to its first item ("Z:\").
// Listed once before, the folders keep their access times through the parse and the tree.
void ReadFoldersOnPath(const std::wstring& Path) {
  for (const std::wstring& folder : FoldersOnPath(Path)) {
    const std::wstring pattern = folder + (folder.back() == L'\\' ? L"*" : L"\\*");
    WIN32_FIND_DATAW entry;
    const HANDLE listing = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                              FindExSearchNameMatch, nullptr, 0);
    if (listing != INVALID_HANDLE_VALUE)
      ::FindClose(listing);
  }
}

} // namespace

bool BrowseForFolder(HWND Owner, const std::string& Title, const std::wstring& RootFolder,
                     std::string& Path) {
  PickerStartPath = Path;
  const TComScope com;
  TComPtr<IMalloc> allocator;
  if (FAILED(::SHGetMalloc(allocator.Out())) || !allocator.Get())
    return false;
  const TShellMemory buffer(allocator.Get(), allocator->Alloc(MAX_PATH * sizeof(wchar_t)));
  if (!buffer.Get())
    return false;
  TComPtr<IShellFolder> desktop;
  if (!RootFolder.empty())
    ::SHGetDesktopFolder(desktop.Out());
  const TShellMemory root(allocator.Get(), ParsedRoot(Owner, RootFolder, desktop.Get()));

  const std::wstring title = Utf8ToWide(Title);
  const std::wstring start = Utf8ToWide(Path);
  auto* const name = static_cast<wchar_t*>(buffer.Get());
  BROWSEINFOW info{};
  info.hwndOwner = Owner;
  info.pidlRoot = static_cast<LPCITEMIDLIST>(root.Get());
  info.pszDisplayName = name;
  info.lpszTitle = title.c_str();
  info.ulFlags = PickerFlags;
  info.lpfn = BrowseCallback;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  info.iImage = 0;

  LPITEMIDLIST chosen = nullptr;
  {
    const TDisabledWindows modal;
    chosen = ::SHBrowseForFolderW(&info);
  }
  if (!chosen)
    return false;
  const TShellMemory chosenList(allocator.Get(), chosen);
  if (!::SHGetPathFromIDListW(chosen, name))
    return false;
  Path = WideToUtf8(name);
  return true;
}

int CALLBACK BrowseCallback(HWND Window, UINT Message, LPARAM, LPARAM) {
  if (Message == BFFM_INITIALIZED) {
    const std::wstring start = Utf8ToWide(PickerStartPath);
    ReadFoldersOnPath(start);
    ::SendMessageW(Window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
  }
  return 0;
}

} // namespace tagcarry
