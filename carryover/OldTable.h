#pragma once

// The old-translation table: the keys and Russian texts of one old-version file, and the
// answer of the last lookup. A run gives every file pair in progress a table of its own.

#include "carryover/TextForPeople.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tagcarry {

class TXmlElems;

// The word forms of an old structured text ("Gender", "Plural"), each when it was there.
using TOldWordForms = std::array<std::optional<std::string>, 2>;

// Each byte, unsigned, rotated left by (position mod 32) and XORed in.
std::uint32_t TextHash(std::string_view Text);

class TOldTable {
public:
  // Back to a new table's state: no entries and no storage.
  void Reset();

  // The element the texts are taken from: "Russian" unless set otherwise.
  void SetLanguage(std::string Name) { FLanguage = std::move(Name); }
  const std::string& Language() const { return FLanguage; }
  // The element the source texts are read from ("English"), and how the old file's texts
  // are read (none: as bytes) to tell a placeholder, a text that copies its own source.
  // With KeepSources each entry's source text is kept too.
  void SetSource(std::string Name, const TFileCharset* Charset = nullptr, bool KeepSources = false);

  // Refills the table from the child list of an old document's root.
  void BuildOldTable(TXmlElems& List);

  // The collection walk: every "Tag" reached makes an entry paired with the first "Russian"
  // after it among its siblings; the siblings scanned up to it are consumed (see
  // WalkOldPairs). A structured "Russian" gives its "Text" child's text and its word forms.
  // Appends to the entries in use.
  void CollectOldTags(TXmlElems& List);

  // Appends an entry in use; an earlier entry with this key keeps answering. Placeholder:
  // its text only repeats its record's source text.
  void AddEntry(const std::string& Key, const std::string& Text, bool Placeholder = false);
  // True when an entry in use has this key; the last lookup's answer stays as it was.
  bool HasKey(const std::string& Key) const { return FirstIndex.contains(Key); }

  // True when an entry in use has exactly this key; the first such entry answers and its
  // text becomes FoundText.
  bool FindOldText(const std::string& Key);

  // Parallel sequences whose entries 0..OldCount()-1 are in use, in the order their "Tag"
  // elements stand in the old document.
  const std::vector<std::string>& OldKeys() const { return FOldKeys; }
  const std::vector<std::string>& OldTexts() const { return FOldTexts; }
  std::int32_t OldCount() const { return FOldCount; }

  // The text of the last lookup that matched, and whether the last lookup matched a
  // non-empty text.
  const std::string& FoundText() const { return FFoundText; }
  bool FoundNonEmpty() const { return FFoundNonEmpty; }
  // Whether the last match's text is a placeholder: the same text as its own source.
  bool FoundPlaceholder() const { return FPlaceholders[static_cast<std::size_t>(FFoundIndex)]; }
  // The last match's word forms; none when its element was plain.
  const TOldWordForms* FoundForms() const;
  // Whether entry Entry (in use) is a placeholder, and whether any entry came from a
  // structured element with word forms.
  bool PlaceholderAt(std::int32_t Entry) const {
    return FPlaceholders[static_cast<std::size_t>(Entry)] != 0;
  }
  bool HasWordForms() const { return !FForms.empty(); }
  // The entries' source texts, when kept.
  const std::vector<std::string>& OldSources() const { return FOldSources; }

private:
  void Resize(std::int32_t Capacity);
  void ResetIndex();
  void AddPair(TXmlElems& List, int From, int Key, int Text);

  std::vector<std::string> FOldKeys;
  std::vector<std::string> FOldTexts;
  std::vector<std::int32_t> FOldHashes;
  std::int32_t FOldCount = 0;
  std::int32_t FOldCapacity = 0;
  std::string FFoundText;
  bool FFoundNonEmpty = false;
  std::string FLanguage = "Russian";
  std::string FSource = "English";
  const TFileCharset* FCharset = nullptr;
  bool FKeepSources = false;
  std::vector<char> FPlaceholders;                        // per entry in use
  std::vector<std::string> FOldSources;                   // per entry in use, when kept
  std::unordered_map<std::int32_t, TOldWordForms> FForms; // of the structured entries
  std::int32_t FFoundIndex = 0;
  // Key to the index of its first entry, filled together with the sequences, so that a
  // lookup costs the same however many entries the table holds.
  std::unordered_map<std::string, std::int32_t> FirstIndex;
};

} // namespace tagcarry
