#pragma once

// Entity decoding straight into memory the caller holds, so that a reader can decode a
// text run into its document's arena without building a string first.

#include <cstddef>
#include <string_view>

namespace tagcarry {

// Room enough for the decoded form of a text of Size bytes: a reference written back may
// gain a "#", one byte for every five or more of the text.
constexpr std::size_t DecodedBound(std::size_t Size) {
  return Size + Size / 4 + 1;
}

// Decodes Text, which holds at least one "&", as EntityDecode does, into Out (with room for
// DecodedBound bytes); gives the decoded size. BlankAfterBlank false promises that no blank
// of Text directly follows another (a reader knows it from its scan): collapsing then has
// only the blank after a decoded one to drop, and the bytes between references are copied
// whole.
std::size_t EntityDecodeInto(std::string_view Text, bool CollapseBlanks, char* Out,
                             bool BlankAfterBlank = true);

} // namespace tagcarry
