/*
 * Turns an old document's child list into parallel sequences of keys, texts and hashes, plus an
 * index from key to first entry. BuildOldTable empties the table and lets WalkOldPairs hand each
 * pair to AddPair, which works out text, word forms and placeholder mark before AddEntry stores
 * them. An entry's number ties all these containers together. FindOldText remembers the matching
 * entry, and the Found methods answer from that.
 */
#include "carryover/OldTable.h"

#include "carryover/RecordWalk.h"
#include "xml/XmlDocument.h"

#include <bit>

namespace tagcarry {

namespace {

constexpr std::int32_t FirstCapacity = 5000;
constexpr std::int32_t CapacityStep = 1000;

} // namespace

// For "ab" this gives 0x61 ^ (0x62 rotated by 1, 0xC4) = 0xA5; an empty text gives 0.
std::uint32_t TextHash(std::string_view Text) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < Text.size(); ++i)
    hash ^= std::rotl(static_cast<std::uint32_t>(static_cast<unsigned char>(Text[i])),
                      static_cast<int>(i % 32));
  return hash;
}

// The language and source settings return to their defaults too, so they must be set again
// afterwards.
void TOldTable::Reset() {
  *this = TOldTable();
}

// Only the pointer to the charset is kept, so it must stay valid while tables are built.
void TOldTable::SetSource(std::string Name, const TFileCharset* Charset, bool KeepSources) {
  FSource = std::move(Name);
  FCharset = Charset;
  FKeepSources = KeepSources;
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
  // The size is still the previous fill's: after 100 entries, more than 1424 buckets are dropped.
  if (FirstIndex.bucket_count() > 4 * FirstIndex.size() + 1024)
    FirstIndex = {};
  else
    FirstIndex.clear();
}

void TOldTable::AddEntry(const std::string& Key, const std::string& Text, bool Placeholder) {
  FPlaceholders.push_back(Placeholder);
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
  // The storage stays; old strings beyond the count are leftovers until AddEntry overwrites them.
  FOldCount = 0;
  ResetIndex();
  FPlaceholders.clear();
  FOldSources.clear();
  FForms.clear();
  CollectOldTags(List);
}

void TOldTable::CollectOldTags(TXmlElems& List) {
  auto pair = [this](TXmlElems& In, int From, int Key, int Text) { AddPair(In, From, Key, Text); };
  WalkOldPairs(List, FLanguage, pair);
}

// A negative Text means the key has no language element; it still gets an entry, with an empty
// text.
void TOldTable::AddPair(TXmlElems& List, int From, int Key, int Text) {
  TXmlElem* language = Text < 0 ? nullptr : List.Item(Text);
  const TXmlElem* holder = language ? &TextHolderOf(*language) : nullptr;
  const std::string text = holder ? holder->Value.str() : std::string();
  if (holder && holder != language) {
    // FOldCount is the number AddEntry will give this entry below, so the forms must be stored
    // before that call.
    TOldWordForms& forms = FForms[FOldCount];
    for (std::size_t f = 0; f < WordForms.size(); ++f)
      if (const TXmlElem* form = FirstChildNamed(*language, WordForms[f]))
        forms[f] = form->Value.str();
  }
  // The source is looked for only where it is needed: placeholders have a text.
  const TXmlElem* source = text.empty() && !FKeepSources
                               ? nullptr
                               : FirstNamedIn(List, From, Text < 0 ? List.Count() : Text, FSource);
  const std::string_view sourceText = source ? TextHolderOf(*source).Value.view() : "";
  const bool placeholder =
      !text.empty() && (FCharset ? SameText(text, sourceText, *FCharset) : text == sourceText);
  // Pushed even when empty, to keep the sources in step with the entries.
  if (FKeepSources)
    FOldSources.emplace_back(sourceText);
  AddEntry(List.Item(Key)->Value.str(), text, placeholder);
}

const TOldWordForms* TOldTable::FoundForms() const {
  const auto forms = FForms.find(FFoundIndex);
  return forms == FForms.end() ? nullptr : &forms->second;
}

bool TOldTable::FindOldText(const std::string& Key) {
  // A miss clears only this flag; FoundText keeps the last match's text.
  FFoundNonEmpty = false;
  const auto hit = FirstIndex.find(Key);
  if (hit == FirstIndex.end())
    return false;
  const auto k = static_cast<std::size_t>(hit->second);
  if (FOldHashes[k] != static_cast<std::int32_t>(TextHash(Key)) || FOldKeys[k] != Key)
    return false;
  FFoundIndex = hit->second;
  FFoundText = FOldTexts[k];
  FFoundNonEmpty = !FFoundText.empty();
  return true;
}

} // namespace tagcarry
