/*
 * Runs the entity encoder and decoder against each other on arbitrary bytes, and returns nothing
 * or a description of the broken property.
 */
#include "DocumentBytes.h"
#include "FuzzChecks.h"

namespace tagcarry {

std::optional<std::string> CheckEntityPair(std::string_view Data) {
  const std::string text(Data);
  // The results are dropped: this exercises the decoder on raw input in both modes.
  for (const bool collapse : {false, true}) {
    std::string decoded = text;
    EntityDecode(decoded, collapse);
  }

  std::string written = "prefix";
  EntityEncode(text, written);
  if (written.compare(0, 6, "prefix") != 0)
    return std::string("the encoder did not append to its destination");
  std::string read = written.substr(6);
  const std::string encoded = read;
  EntityDecode(read, false);
  // Text holding "&#" is exempt, since it may decode to another value.
  if (text.find("&#") == std::string::npos && read != text)
    return "decoding the encoder's \"" + Printable(encoded) + "\" gives \"" + Printable(read) +
           "\", not the text \"" + Printable(text) + "\"";
  return std::nullopt;
}

} // namespace tagcarry
