/*
 * Builds the paths of the window's own files by appending fixed names to the user's profile
 * folders, and passes a failed folder lookup on to the caller as an empty path.
 */
#include "ui/win32/UserFiles.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace tagcarry {

namespace {

std::wstring KnownFolder(REFKNOWNFOLDERID Which) {
  PWSTR path = nullptr;
  std::wstring folder;
  // On failure the result stays empty; the buffer must be freed either way, and CoTaskMemFree
  // accepts null.
  if (SUCCEEDED(::SHGetKnownFolderPath(Which, 0, nullptr, &path)))
    folder = path;
  ::CoTaskMemFree(path);
  return folder;
}

} // namespace

std::wstring SettingsFile() {
  const std::wstring roaming = KnownFolder(FOLDERID_RoamingAppData);
  // Only the path is built: unlike the report's folder, this one is not created here.
  return roaming.empty() ? roaming : roaming + L"\\tagcarry\\tagcarry.ini";
}

std::wstring RunReportFile() {
  const std::wstring local = KnownFolder(FOLDERID_LocalAppData);
  if (local.empty())
    return local;
  const std::wstring folder = local + L"\\tagcarry";
  // Already there, or not to be made: the report's writing then tells why.
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\report.html";
}

std::wstring ParentFolder(const std::wstring& File) {
  const std::size_t slash = File.find_last_of(L"\\/");
  // The separator is dropped too: "C:\out\a.xml" gives "C:\out", but "C:\a.xml" gives "C:" with no
  // backslash.
  return slash == std::wstring::npos ? std::wstring() : File.substr(0, slash);
}

} // namespace tagcarry
