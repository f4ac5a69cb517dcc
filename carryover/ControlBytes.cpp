/*
 * Copies text byte by byte, writing control bytes as hex escapes.
 */
#include "carryover/ControlBytes.h"

namespace tagcarry {

std::string ShowControlBytes(std::string_view Text) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(Text.size());
  for (const char c : Text) {
    // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || byte == '\t') {
      shown += c;
      continue;
    }
    shown += "\\x";
    // Byte 0x1B gives 1, then B.
    shown += Hex[byte >> 4];
    shown += Hex[byte & 0xF];
  }
  return shown;
}

} // namespace tagcarry
