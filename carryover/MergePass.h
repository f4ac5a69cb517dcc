#pragma once

// The merge pass: puts the old Russian texts back into a new document's tree.

#include <cstdint>

namespace tagcarry {

class TXmlElems;

// Child lists in which the last passes replaced at least one Russian text.
extern std::int32_t ChangedCount;

// In every child list, each "Russian" after the list's first "Tag" takes the table's
// non-empty old text for that key where it differs; other elements are descended into.
void MergeOldTexts(TXmlElems& List);

} // namespace tagcarry
