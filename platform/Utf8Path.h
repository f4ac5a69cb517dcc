#pragma once

// std::filesystem paths from and to the program's UTF-8 text. A path built from a plain
// std::string takes the bytes in the system's narrow code page on Windows (the ANSI code
// page), which would mangle every name outside it; through char8_t the text is always
// read, and given back, as UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

namespace tagcarry {

inline std::filesystem::path Utf8Path(std::string_view Text) {
  return std::filesystem::path(
      std::u8string_view(reinterpret_cast<const char8_t*>(Text.data()), Text.size()));
}

inline std::string Utf8Text(const std::filesystem::path& Path) {
  const std::u8string text = Path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

} // namespace tagcarry
