#pragma once

// The old-translation table: the keys and Russian texts of one old-version file, and the
// answer of the last lookup. A run gives every file pair in progress a table of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tagcarry {

class TXmlElems;

// Each byte, unsigned, rotated left by (position mod 32) and XORed in.
std::uint32_t TextHash(std::string_view Text);

class TOldTable {
public:
  // Back to a new table's state: no entries and no storage.
  void Reset();

  // The element the texts are taken from: "Russian" unless set otherwise.
  void SetLanguage(std::string Name) { FLanguage = std::move(Name); }
  const std::string& Language() const { return FLanguage; }

  // Refills the table from the child list of an old document's root.
  void BuildOldTable(TXmlElems& List);

  // The collection walk: every "Tag" reached makes an entry paired with the first "Russian"
  // after it among its siblings; the siblings scanned up to it are consumed. Appends to the
  // entries in use.
  void CollectOldTags(TXmlElems& List);

  // Appends an entry in use; an earlier entry with this key keeps answering.
  void AddEntry(const std::string& Key, const std::string& Text);
  // True when an entry in use has this key; the last lookup's answer stays as it was.
  bool HasKey(const std::string& Key) const { return FirstIndex.contains(Key); }

  // True when an entry in use has exactly this key; the first such entry answers and its
  // text becomes FoundText.
  bool FindOldText(const std::string& Key);

  // Three parallel sequences of OldCapacity() entries; entries 0..OldCount()-1 are in use,
  // in the order their "Tag" elements stand in the old document.
  const std::vector<std::string>& OldKeys() const { return FOldKeys; }
  const std::vector<std::string>& OldTexts() const { return FOldTexts; }
  const std::vector<std::int32_t>& OldHashes() const { return FOldHashes; }
  std::int32_t OldCount() const { return FOldCount; }
  std::int32_t OldCapacity() const { return FOldCapacity; }

  // The text of the last lookup that matched, and whether the last lookup matched a
  // non-empty text.
  const std::string& FoundText() const { return FFoundText; }
  bool FoundNonEmpty() const { return FFoundNonEmpty; }

private:
  void Resize(std::int32_t Capacity);
  void ResetIndex();

  std::vector<std::string> FOldKeys;
  std::vector<std::string> FOldTexts;
  std::vector<std::int32_t> FOldHashes;
  std::int32_t FOldCount = 0;
  std::int32_t FOldCapacity = 0;
  std::string FFoundText;
  bool FFoundNonEmpty = false;
  std::string FLanguage = "Russian";
  // Key to the index of its first entry, filled together with the sequences, so that a
  // lookup costs the same however many entries the table holds.
  std::unordered_map<std::string, std::int32_t> FirstIndex;
};

} // namespace tagcarry
