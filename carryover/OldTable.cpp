#include "carryover/OldTable.h"

#include "xml/XmlDocument.h"

#include <bit>
#include <unordered_map>

namespace tagcarry {

std::vector<std::string> OldKeys;
std::vector<std::string> OldTexts;
std::vector<std::int32_t> OldHashes;
std::int32_t OldCount = 0;
std::int32_t OldCapacity = 0;

std::string FoundText;
bool FoundNonEmpty = false;

namespace {

constexpr std::int32_t FirstCapacity = 5000;
constexpr std::int32_t CapacityStep = 1000;

// Key to the index of its first entry, filled together with the sequences, so that a
// lookup costs the same however many entries the table holds.
std::unordered_map<std::string, std::int32_t> FirstIndex;

void ResizeTable(std::int32_t Capacity) {
  OldCapacity = Capacity;
  OldKeys.resize(static_cast<std::size_t>(Capacity));
  OldTexts.resize(static_cast<std::size_t>(Capacity));
  OldHashes.resize(static_cast<std::size_t>(Capacity));
}

// Empties the index; a bucket array left large by an earlier big file is dropped, so that
// a run of small files after it does not pay for clearing it every time.
void ResetIndex() {
  if (FirstIndex.bucket_count() > 4 * FirstIndex.size() + 1024)
    FirstIndex = {};
  else
    FirstIndex.clear();
}

void AddEntry(const std::string& Key, const std::string& Text) {
  if (OldCount == OldCapacity)
    ResizeTable(OldCapacity + CapacityStep);
  const auto k = static_cast<std::size_t>(OldCount);
  OldKeys[k] = Key;
  OldHashes[k] = static_cast<std::int32_t>(TextHash(Key));
  OldTexts[k] = Text;
  ++OldCount;
  // An index entry left from an earlier fill (when the count was reset without a rebuild)
  // no longer points at this key, and gives way.
  const auto [hit, added] = FirstIndex.try_emplace(Key, OldCount - 1);
  if (!added &&
      (hit->second >= OldCount - 1 || OldKeys[static_cast<std::size_t>(hit->second)] != Key))
    hit->second = OldCount - 1;
}

} // namespace

std::uint32_t TextHash(std::string_view Text) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < Text.size(); ++i)
    hash ^= std::rotl(static_cast<std::uint32_t>(static_cast<unsigned char>(Text[i])),
                      static_cast<int>(i % 32));
  return hash;
}

void BuildOldTable(TXmlElems& List) {
  if (OldCapacity == 0)
    ResizeTable(FirstCapacity);
  OldCount = 0;
  ResetIndex();
  CollectOldTags(List);
}

void CollectOldTags(TXmlElems& List) {
  const int n = List.Count();
  int i = 0;
  while (i < n) {
    TXmlElem* e = List.Item(i);
    if (e->Name() != "Tag") {
      if (e->ChildCount() > 0)
        CollectOldTags(e->Items());
      ++i;
      continue;
    }
    int j = i + 1;
    while (j < n && List.Item(j)->Name() != "Russian")
      ++j;
    const bool found = j < n;
    AddEntry(e->Value, found ? List.Item(j)->Value : std::string());
    i = found ? j + 1 : n;
  }
}

bool FindOldText(const std::string& Key) {
  FoundNonEmpty = false;
  const auto hit = FirstIndex.find(Key);
  if (hit == FirstIndex.end() || hit->second >= OldCount)
    return false;
  const auto k = static_cast<std::size_t>(hit->second);
  if (OldHashes[k] != static_cast<std::int32_t>(TextHash(Key)) || OldKeys[k] != Key)
    return false;
  FoundText = OldTexts[k];
  FoundNonEmpty = !FoundText.empty();
  return true;
}

} // namespace tagcarry
