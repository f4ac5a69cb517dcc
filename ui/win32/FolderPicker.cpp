#include "ui/win32/FolderPicker.h"

#include "platform/WideText.h"
#include "ui/win32/DisabledWindows.h"
#include "ui/win32/WinOwners.h"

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
    ::SendMessageW(Window, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
  }
  return 0;
}

} // namespace tagcarry
