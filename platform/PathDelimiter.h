#pragma once

// The character that separates the folders of a path: "\" on Windows, "/" elsewhere.
// Windows also takes "/", so a path typed either way ends with a delimiter for both.

#include <algorithm>
#include <string>
#include <utility>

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

// A folder path as messages name it: without its trailing delimiter (the root keeps it).
inline std::string FolderName(const std::string& Folder) {
  return Folder.size() > 1 && IsPathDelimiter(Folder.back()) ? Folder.substr(0, Folder.size() - 1)
                                                             : Folder;
}

// Splits a file's path into its folder (ending with a delimiter, or empty) and its name.
inline std::pair<std::string, std::string> SplitPath(const std::string& Path) {
  std::size_t cut = Path.size();
  while (cut > 0 && !IsPathDelimiter(Path[cut - 1]))
    --cut;
  return {Path.substr(0, cut), Path.substr(cut)};
}

} // namespace tagcarry
