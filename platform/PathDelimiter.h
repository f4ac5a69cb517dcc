#pragma once

// The character that separates the folders of a path: "\" on Windows, "/" elsewhere.
// Windows also takes "/", so a path typed either way ends with a delimiter for both.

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

} // namespace tagcarry
