#pragma once

// The old-translation table: the Russian texts of one old-version file by key, each key
// answered by its first record. A run gives every file pair in progress a table of its own.

#include "carryover/carry/KeyIndex.h"
#include "carryover/carry/TextBlocks.h"
#include "carryover/report/TextForPeople.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tagcarry {

class TXmlElem;
class TXmlElems;

// The word forms of an old structured text ("Gender", "Plural"), each when it was there.
using TOldWordForms = std::array<std::optional<std::string_view>, 2>;

// What the table holds for a key: its first record's text and what goes with it.
struct TOldEntry {
  std::string_view Text; // empty also when the record had no text element
  // The record's source text, when the table keeps sources and the record is the file's own.
  std::optional<std::string_view> Source;
  const TOldWordForms* Forms = nullptr; // none when the text element was plain
  std::int32_t Order = 0;               // the first record's place among the records added
  std::int32_t Records = 1;             // the records with this key
  bool Placeholder = false;             // the text only repeats its record's source text
};

// How the table holds the keys and texts it is filled with: as views of what they are read
// from, when that outlives every use of the table, or as copies of its own, when it goes
// first (a pair's old document goes before the merge).
enum class TOldTextHolding { Views, Copies };

class TOldTable {
public:
  // Back to a new table's state: no entries, the default names.
  void Reset();
  // Empties the table for another file; what is added from now on is held as Holding says.
  void Clear(TOldTextHolding Holding);

  // The element the texts are taken from: "Russian" unless set otherwise.
  void SetLanguage(std::string Name) { FLanguage = std::move(Name); }
  const std::string& Language() const { return FLanguage; }
  // The element the source texts are read from ("English"), and how the old file's texts
  // are read (none: as bytes) to tell a placeholder, a text that copies its own source.
  // With KeepSources each entry's source text is kept too.
  void SetSource(std::string Name, const TFileCharset* Charset = nullptr, bool KeepSources = false);

  // Refills the table from the child list of an old document's root.
  void BuildOldTable(TXmlElems& List, TOldTextHolding Holding);

  // The collection walk: every "Tag" reached is a record paired with the first "Russian"
  // after it among its siblings; the siblings scanned up to it are consumed (see
  // WalkOldPairs). A structured "Russian" gives its "Text" child's text and its word forms.
  // Adds to the records in the table.
  void CollectOldTags(TXmlElems& List);

  // Adds a record; a key already in the table keeps its first record's answer.
  // Placeholder: its text only repeats its record's source text.
  void AddEntry(std::string_view Key, std::string_view Text, bool Placeholder = false);

  // The entry of exactly this key; none when no record has it. Valid until the table
  // changes.
  const TOldEntry* Find(std::string_view Key) const;

  // The records added since the table was last emptied, keys met again included.
  std::int32_t OldCount() const { return FOldCount; }
  // Each key with its entry, in the order of the keys' first records.
  std::vector<std::pair<std::string_view, const TOldEntry*>> InOrder() const;
  // Whether any entry came from a structured element with word forms.
  bool HasWordForms() const { return FStructured; }

private:
  void AddPair(TXmlElems& List, int From, int Key, int Text);
  // The entry of a key met for the first time; none for a key the table has, whose record
  // is only counted.
  TOldEntry* NewEntry(std::string_view Key);
  std::string_view Held(std::string_view Text);
  const TOldWordForms* FormsOf(const TXmlElem& Language);

  // The position of Key's entry in FEntries, or TKeyIndex::None.
  std::uint32_t PositionOf(std::string_view Key, std::uint32_t Hash) const;

  struct TKeyed {
    std::string_view Key;
    TOldEntry Entry;
  };
  std::vector<TKeyed> FEntries; // in the order of the keys' first records
  TKeyIndex FIndex;
  std::deque<TOldWordForms> FForms; // of the structured entries; a deque keeps them in place
  bool FStructured = false;         // a record's text element was structured
  TTextBlocks FCopies{std::size_t{1} << 16};
  TOldTextHolding FHolding = TOldTextHolding::Copies;
  std::int32_t FOldCount = 0;
  std::string FLanguage = "Russian";
  std::string FSource = "English";
  const TFileCharset* FCharset = nullptr;
  bool FKeepSources = false;
};

} // namespace tagcarry
