#pragma once

// The character that separates the folders of a path: "\" on Windows, "/" elsewhere.
// Windows also takes "/", so a path typed either way ends with a delimiter for both.

#include <algorithm>
#include <string>

namespace tagcarry {

#ifdef _WIN32
inline constexpr char PathDelimiter = '\\';
inline constexpr bool IsPathDelimiter(char C) {
  return C == '\\' || C == '/';
}
#else
inline constexpr char PathDelimiter = '/';
inline constexpr bool IsPathDelimiter(char C) {
  return C == '/';
}
#endif

// Path with each delimiter written as PathDelimiter (on Windows "/" becomes "\\"), so that
// two spellings of a path that differ only there compare equal as text.
inline std::string WithNativeDelimiters(std::string Path) {
  std::replace_if(Path.begin(), Path.end(), IsPathDelimiter, PathDelimiter);
  return Path;
}

} // namespace tagcarry
