#include "ui/win32/RememberedFolders.h"

#include "platform/FileSystem.h"
#include "platform/WideText.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace tagcarry {

namespace {

constexpr wchar_t Section[] = L"Folders";
constexpr wchar_t NewKey[] = L"New";
constexpr wchar_t OldKey[] = L"Old";
constexpr wchar_t ResultKey[] = L"Result";
// Longer than any path the system accepts.
constexpr DWORD ValueLength = 32768;

std::wstring RoamingFolder() {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path)))
    folder = path;
  ::CoTaskMemFree(path);
  return folder;
}

std::wstring ParentFolder(const std::wstring& File) {
  const std::size_t slash = File.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : File.substr(0, slash);
}

// The profile functions write a new file in the system's ANSI code page, where a Cyrillic
// letter may become "?"; a file that starts with the UTF-16 byte order mark they keep in
// UTF-16.
void CreateUtf16File(const std::wstring& File) {
  ::CreateDirectoryW(ParentFolder(File).c_str(), nullptr);
  const HANDLE handle = ::CreateFileW(File.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return; // already there, or not to be made: the profile functions then tell nothing
  const unsigned char byteOrderMark[] = {0xFF, 0xFE};
  DWORD written = 0;
  ::WriteFile(handle, byteOrderMark, sizeof byteOrderMark, &written, nullptr);
  ::CloseHandle(handle);
}

std::string ReadValue(const std::wstring& File, const wchar_t* Key) {
  std::wstring value(ValueLength, L'\0');
  value.resize(
      ::GetPrivateProfileStringW(Section, Key, L"", value.data(), ValueLength, File.c_str()));
  return WideToUtf8(value);
}

// In quotes, which the reading strips again: without them a folder's leading or trailing
// spaces would be lost.
void WriteValue(const std::wstring& File, const wchar_t* Key, const std::string& Value) {
  const std::wstring quoted = L"\"" + Utf8ToWide(Value) + L"\"";
  ::WritePrivateProfileStringW(Section, Key, quoted.c_str(), File.c_str());
}

std::string StartFolder(const std::string& Remembered, const std::string& Default) {
  return !Remembered.empty() && IsExistingFolder(Remembered) ? Remembered : Default;
}

} // namespace

std::wstring RememberedFoldersFile() {
  const std::wstring roaming = RoamingFolder();
  return roaming.empty() ? roaming : roaming + L"\\tagcarry\\tagcarry.ini";
}

TRunFolders ReadRememberedFolders(const std::wstring& File) {
  if (File.empty())
    return {};
  return {ReadValue(File, NewKey), ReadValue(File, OldKey), ReadValue(File, ResultKey)};
}

void WriteRememberedFolders(const std::wstring& File, const TRunFolders& Folders) {
  if (File.empty())
    return;
  CreateUtf16File(File);
  WriteValue(File, NewKey, Folders.NewDir);
  WriteValue(File, OldKey, Folders.OldDir);
  WriteValue(File, ResultKey, Folders.ResultDir);
}

TRunFolders StartFolders(const TRunFolders& Remembered, const TRunFolders& Defaults) {
  return {StartFolder(Remembered.NewDir, Defaults.NewDir),
          StartFolder(Remembered.OldDir, Defaults.OldDir),
          StartFolder(Remembered.ResultDir, Defaults.ResultDir)};
}

} // namespace tagcarry
