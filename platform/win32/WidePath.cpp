#include "platform/win32/WidePath.h"

#include "platform/WideText.h"

#include <windows.h>

namespace tagcarry {

namespace {

// The plain form of a folder path is limited to 248 characters (room for an 8.3 name
// below it), a file path to 260; beyond that only the "\\?\" form works.
constexpr std::size_t PlainPathLimit = 248;

std::wstring FullPath(const std::wstring& Path) {
  const DWORD needed = ::GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
  if (needed == 0)
    return Path;
  std::wstring full(needed, L'\0');
  const DWORD written = ::GetFullPathNameW(Path.c_str(), needed, full.data(), nullptr);
  full.resize(written < needed ? written : 0);
  return full.empty() ? Path : full;
}

} // namespace

std::wstring WidePath(const std::string& Path) {
  std::wstring wide = Utf8ToWide(Path);
  for (wchar_t& c : wide)
    if (c == L'/')
      c = L'\\';
  if (wide.size() < PlainPathLimit - 12 || wide.starts_with(L"\\\\?\\"))
    return wide;
  // "\\?\" turns the path's normalisation off, so the path is normalised first.
  const std::wstring full = FullPath(wide);
  if (full.size() < PlainPathLimit || full.starts_with(L"\\\\?\\"))
    return full;
  if (full.starts_with(L"\\\\"))
    return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string WindowsErrorText(unsigned long Code) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&buffer),
      0, nullptr);
  std::wstring text(buffer ? buffer : L"", length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  if (text.empty())
    return "System error " + std::to_string(Code);
  return WideToUtf8(text);
}

} // namespace tagcarry
