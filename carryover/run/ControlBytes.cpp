#include "carryover/run/ControlBytes.h"

namespace tagcarry {

namespace {

bool IsContinuation(unsigned char Byte) {
  return (Byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence Text starts with; 0 when it starts with none.
std::size_t SequenceLength(std::string_view Text) {
  const auto lead = static_cast<unsigned char>(Text[0]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || Text.size() < length)
    return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(Text[i])))
      return 0;
  return length;
}

// A byte that some terminal takes as a command: C0 controls but TAB, DEL, and the bytes of
// the C1 range, which a terminal reading bytes as they come takes as controls too.
bool IsControl(unsigned char Byte) {
  return (Byte < 0x20 && Byte != '\t') || (Byte >= 0x7F && Byte <= 0x9F);
}

void AppendEscaped(std::string& Shown, std::string_view Bytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (const char c : Bytes) {
    const auto byte = static_cast<unsigned char>(c);
    Shown += "\\x";
    Shown += Hex[byte >> 4];
    Shown += Hex[byte & 0xF];
  }
}

} // namespace

std::string ShowControlBytes(std::string_view Text) {
  std::string shown;
  shown.reserve(Text.size());
  for (std::size_t at = 0; at < Text.size();) {
    const std::string_view rest = Text.substr(at);
    const std::size_t length = SequenceLength(rest);
    // U+0080 to U+009F, the C1 controls, are written C2 80 to C2 9F.
    const bool c1 = length == 2 && static_cast<unsigned char>(rest[1]) <= 0x9F && rest[0] == '\xC2';
    const std::size_t taken = length == 0 ? 1 : length;
    if (c1 || (length == 0 && IsControl(static_cast<unsigned char>(rest[0]))))
      AppendEscaped(shown, rest.substr(0, taken));
    else
      shown += rest.substr(0, taken);
    at += taken;
  }
  return shown;
}

} // namespace tagcarry
