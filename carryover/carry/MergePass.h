#pragma once

// The merge pass: puts the old Russian texts back into a new document's tree.

#include "carryover/carry/CharsetConversion.h"
#include "carryover/report/TextForPeople.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tagcarry {

class TOldTable;
class TXmlElem;
class TXmlElems;

// What the merge did with one text element of a record.
struct TMergeMark {
  bool Changed = false;         // its text (or a word form) was replaced
  bool KeptPlaceholder = false; // the old text copied its source and the new one is a translation
  TRecoding Recoding = TRecoding::None;
};

// What the merge needs to know of the new file beyond the table, and what it tells back.
struct TMergeContext {
  std::string Source = "English"; // the element of the text translated from
  TFileCharset NewCharset;        // how the new file's texts are read and whether it is UTF-8
  std::optional<TByteCharset> OldCharset; // the old files' charset when the user named one
  // When given, receives a mark for every text element the merge looked at with a known key.
  std::unordered_map<const TXmlElem*, TMergeMark>* Marks = nullptr;
  int Converted = 0; // carried texts converted to UTF-8
  int LeftAsIs = 0;  // UTF-8 texts carried into a file that is not UTF-8
};

// In every record (carryover/carry/RecordWalk.h), each text takes the table's non-empty old text
// for the key where it differs, with these exceptions and additions:
// - a structured text gets the old text in its "Text" child, and the old word forms in its
//   own "Gender" and "Plural" children where the old element had them;
// - an old text that copies its source (a placeholder) does not replace a new text that is a
//   translation: non-empty and not the same text as the new record's source;
// - a single-byte old text carried into a UTF-8 file is converted to UTF-8.
// Gives the number of child lists in which at least one text was replaced.
std::int32_t MergeOldTexts(const TOldTable& Table, TXmlElems& List, TMergeContext& Context);
std::int32_t MergeOldTexts(const TOldTable& Table, TXmlElems& List);

} // namespace tagcarry
