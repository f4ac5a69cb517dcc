#include "carryover/OldTable.h"

#include "xml/XmlDocument.h"

#include <bit>

namespace tagcarry {

namespace {

constexpr std::int32_t FirstCapacity = 5000;
constexpr std::int32_t CapacityStep = 1000;

} // namespace

std::uint32_t TextHash(std::string_view Text) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < Text.size(); ++i)
    hash ^= std::rotl(static_cast<std::uint32_t>(static_cast<unsigned char>(Text[i])),
                      static_cast<int>(i % 32));
  return hash;
}

void TOldTable::Reset() {
  *this = TOldTable();
}

void TOldTable::Resize(std::int32_t Capacity) {
  FOldCapacity = Capacity;
  FOldKeys.resize(static_cast<std::size_t>(Capacity));
  FOldTexts.resize(static_cast<std::size_t>(Capacity));
  FOldHashes.resize(static_cast<std::size_t>(Capacity));
}

// Empties the index; a bucket array left large by an earlier big file is dropped, so that
// a run of small files after it does not pay for clearing it every time.
void TOldTable::ResetIndex() {
  if (FirstIndex.bucket_count() > 4 * FirstIndex.size() + 1024)
    FirstIndex = {};
  else
    FirstIndex.clear();
}

void TOldTable::AddEntry(const std::string& Key, const std::string& Text) {
  if (FOldCount == FOldCapacity)
    Resize(FOldCapacity + CapacityStep);
  const auto k = static_cast<std::size_t>(FOldCount);
  FOldKeys[k] = Key;
  FOldHashes[k] = static_cast<std::int32_t>(TextHash(Key));
  FOldTexts[k] = Text;
  FirstIndex.try_emplace(Key, FOldCount); // an earlier entry with this key keeps answering
  ++FOldCount;
}

void TOldTable::BuildOldTable(TXmlElems& List) {
  if (FOldCapacity == 0)
    Resize(FirstCapacity);
  FOldCount = 0;
  ResetIndex();
  CollectOldTags(List);
}

void TOldTable::CollectOldTags(TXmlElems& List) {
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
    while (j < n && List.Item(j)->Name() != FLanguage)
      ++j;
    const bool found = j < n;
    AddEntry(e->Value.str(), found ? List.Item(j)->Value.str() : std::string());
    i = found ? j + 1 : n;
  }
}

bool TOldTable::FindOldText(const std::string& Key) {
  FFoundNonEmpty = false;
  const auto hit = FirstIndex.find(Key);
  if (hit == FirstIndex.end())
    return false;
  const auto k = static_cast<std::size_t>(hit->second);
  if (FOldHashes[k] != static_cast<std::int32_t>(TextHash(Key)) || FOldKeys[k] != Key)
    return false;
  FFoundText = FOldTexts[k];
  FFoundNonEmpty = !FFoundText.empty();
  return true;
}

} // namespace tagcarry
