#pragma once

// The merge pass: puts the old Russian texts back into a new document's tree.

#include <cstdint>

namespace tagcarry {

class TOldTable;
class TXmlElems;

// In every child list, each element of the table's language ("Russian") after the list's
// first "Tag" takes the table's non-empty old text for that key where it differs; other
// elements are descended into.
// Gives the number of child lists in which at least one Russian text was replaced.
std::int32_t MergeOldTexts(TOldTable& Table, TXmlElems& List);

} // namespace tagcarry
