#pragma once

// The old-text lookup under the names the table's description gives it: the answer of the
// last lookup kept beside the table, and the key hash that the table once compared before
// the keys. The program itself asks TOldTable::Find; these serve whoever works by those
// names.

#include "carryover/carry/OldTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tagcarry {

class TOldTableLookup {
public:
  explicit TOldTableLookup(const TOldTable& ATable) : Table(ATable) {}

  // True when the table has exactly this key; its text then becomes FoundText. A miss leaves
  // FoundText as it was.
  bool FindOldText(std::string_view Key);
  // The text of the last lookup that matched, and whether the last lookup matched a
  // non-empty text.
  const std::string& FoundText() const { return FFoundText; }
  bool FoundNonEmpty() const { return FFoundNonEmpty; }

private:
  const TOldTable& Table;
  std::string FFoundText;
  bool FFoundNonEmpty = false;
};

// Each byte, unsigned, rotated left by (position mod 32) and XORed in.
std::uint32_t TextHash(std::string_view Text);

} // namespace tagcarry
