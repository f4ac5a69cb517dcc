/*
 * Answers key lookups from a table and keeps a copy of the last matched text, which outlasts later
 * changes to the table.
 */
#include "carryover/carry/OldTableLookup.h"

#include <bit>

namespace tagcarry {

bool TOldTableLookup::FindOldText(std::string_view Key) {
  FFoundNonEmpty = false;
  const TOldEntry* entry = Table.Find(Key);
  if (!entry)
    return false;
  FFoundText = entry->Text;
  FFoundNonEmpty = !FFoundText.empty();
  return true;
}

// For "AB", 0x41 XOR 0x84 (0x42 rotated left by 1) gives 0xC5.
std::uint32_t TextHash(std::string_view Text) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < Text.size(); ++i)
    hash ^= std::rotl(static_cast<std::uint32_t>(static_cast<unsigned char>(Text[i])),
                      static_cast<int>(i % 32));
  return hash;
}

} // namespace tagcarry
