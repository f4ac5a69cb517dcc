#include "ui/win32/ProfileValues.h"

#include "platform/WideText.h"
#include "ui/win32/UserFiles.h"

#include <windows.h>

namespace tagcarry {

namespace {

// Longer than any path the system accepts.
constexpr DWORD ValueLength = 32768;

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

} // namespace

std::string ReadProfileValue(const std::wstring& File, const wchar_t* Section, const wchar_t* Key) {
  std::wstring value(ValueLength, L'\0');
  value.resize(
      ::GetPrivateProfileStringW(Section, Key, L"", value.data(), ValueLength, File.c_str()));
  return WideToUtf8(value);
}

// In quotes, which the reading strips again: without them a value's leading or trailing
// spaces would be lost.
void WriteProfileValue(const std::wstring& File, const wchar_t* Section, const wchar_t* Key,
                       const std::string& Value) {
  CreateUtf16File(File);
  const std::wstring quoted = L"\"" + Utf8ToWide(Value) + L"\"";
  ::WritePrivateProfileStringW(Section, Key, quoted.c_str(), File.c_str());
}

} // namespace tagcarry
