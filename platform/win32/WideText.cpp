/*
 * Converts text between UTF-8 and UTF-16 through the system's calls. Each function first asks how
 * long the result will be, then fills a string of just that size. Empty text, or text longer than
 * an int can count, gives an empty string.
 */
#include "platform/WideText.h"

#include <climits>

#include <windows.h>

namespace tagcarry {

std::wstring Utf8ToWide(std::string_view Text) {
  if (Text.empty() || Text.size() > INT_MAX)
    return {};
  const int size = static_cast<int>(Text.size());
  const int needed = ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), size, wide.data(), needed);
  return wide;
}

std::string WideToUtf8(std::wstring_view Text) {
  if (Text.empty() || Text.size() > INT_MAX)
    return {};
  const int size = static_cast<int>(Text.size());
  const int needed =
      ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

} // namespace tagcarry
