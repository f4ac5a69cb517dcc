#pragma once

// The old-translation table: the keys and Russian texts of one old-version file, and the
// answer of the last lookup. One process-wide table, reused for every file pair and run.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tagcarry {

class TXmlElems;

// Three parallel sequences of OldCapacity entries; entries 0..OldCount-1 are in use, in
// the order their "Tag" elements stand in the old document.
extern std::vector<std::string> OldKeys;
extern std::vector<std::string> OldTexts;
extern std::vector<std::int32_t> OldHashes;
extern std::int32_t OldCount;
extern std::int32_t OldCapacity;

// The text of the last lookup that matched, and whether that text is non-empty.
extern std::string FoundText;
extern bool FoundNonEmpty;

// Each byte, unsigned, rotated left by (position mod 32) and XORed in.
std::uint32_t TextHash(std::string_view Text);

// Refills the table from the child list of an old document's root.
void BuildOldTable(TXmlElems& List);

// The collection walk: every "Tag" reached makes an entry paired with the first "Russian"
// after it among its siblings; the siblings scanned up to it are consumed.
void CollectOldTags(TXmlElems& List);

// True when an entry in use has exactly this key; the first such entry answers.
bool FindOldText(const std::string& Key);

} // namespace tagcarry
