/*
 * Fills and answers the table of one old document's texts by key. BuildOldTable empties it, then
 * CollectOldTags lets WalkOldPairs find the positions of keys and texts and hand each pair to
 * AddPair; AddEntry is the way in for records already read. Both go through NewEntry, which keeps
 * the entry vector and the hash index in step. The language and source names survive Clear, so
 * they are set before filling.
 */
#include "carryover/carry/OldTable.h"

#include "carryover/carry/RecordWalk.h"
#include "xml/XmlDocument.h"

namespace tagcarry {

void TOldTable::Reset() {
  Clear(TOldTextHolding::Copies);
  FLanguage = "Russian";
  SetSource("English");
}

// Clearing FCopies ends the views into it, so entries, index and word forms are dropped in the
// same call. The language and source settings stay.
void TOldTable::Clear(TOldTextHolding Holding) {
  FEntries.clear();
  FIndex.Clear();
  FForms.clear();
  FStructured = false;
  FCopies.Clear();
  FHolding = Holding;
  FOldCount = 0;
}

void TOldTable::SetSource(std::string Name, const TFileCharset* Charset, bool KeepSources) {
  FSource = std::move(Name);
  FCharset = Charset;
  FKeepSources = KeepSources;
}

std::string_view TOldTable::Held(std::string_view Text) {
  return FHolding == TOldTextHolding::Copies ? FCopies.Keep(Text) : Text;
}

std::uint32_t TOldTable::PositionOf(std::string_view Key, std::uint32_t Hash) const {
  return FIndex.Find(Hash, [&](std::uint32_t At) { return FEntries[At].Key == Key; });
}

// The order number is taken before the key is looked up, so repeated keys use one up too: keys A,
// A, B leave A with Order 0 and Records 2, B with Order 2, and FOldCount at 3. The returned
// pointer goes into FEntries and holds only until the next entry is added.
TOldEntry* TOldTable::NewEntry(std::string_view Key) {
  const std::int32_t order = FOldCount++;
  const std::uint32_t hash = HashKey(Key);
  if (const std::uint32_t known = PositionOf(Key, hash); known != TKeyIndex::None) {
    ++FEntries[known].Entry.Records;
    return nullptr;
  }
  // The size before the append is the position the new entry gets.
  FIndex.Insert(hash, static_cast<std::uint32_t>(FEntries.size()));
  TOldEntry& entry = FEntries.emplace_back(TKeyed{Held(Key), TOldEntry()}).Entry;
  entry.Order = order;
  return &entry;
}

void TOldTable::AddEntry(std::string_view Key, std::string_view Text, bool Placeholder) {
  if (TOldEntry* entry = NewEntry(Key)) {
    entry->Text = Held(Text);
    entry->Placeholder = Placeholder;
  }
}

void TOldTable::BuildOldTable(TXmlElems& List, TOldTextHolding Holding) {
  Clear(Holding);
  // Most old files hold their records right under the root: as many keys as children, at
  // most, is room made once instead of by doubling.
  const auto children = static_cast<std::size_t>(List.Count());
  FEntries.reserve(children);
  FIndex.Reserve(children);
  CollectOldTags(List);
}

void TOldTable::CollectOldTags(TXmlElems& List) {
  // WalkOldPairs takes its visitor by non-const reference, so the lambda needs a name.
  auto pair = [this](TXmlElems& In, int From, int Key, int Text) { AddPair(In, From, Key, Text); };
  WalkOldPairs(List, FLanguage, pair);
}

const TOldWordForms* TOldTable::FormsOf(const TXmlElem& Language) {
  TOldWordForms& forms = FForms.emplace_back();
  for (std::size_t f = 0; f < WordForms.size(); ++f)
    if (const TXmlElem* form = FirstChildNamed(Language, WordForms[f]))
      forms[f] = Held(form->Value.view());
  return &forms;
}

void TOldTable::AddPair(TXmlElems& List, int From, int Key, int Text) {
  TXmlElem* language = Text < 0 ? nullptr : List.Item(Text);
  const TXmlElem* holder = language ? &TextHolderOf(*language) : nullptr;
  const bool structured = holder && holder != language;
  // Noted before the repeat check, so a structured text counts even when its key is already in the
  // table.
  FStructured |= structured;
  TOldEntry* entry = NewEntry(List.Item(Key)->Value.view());
  if (!entry)
    return; // only a key's first record answers
  entry->Text = Held(holder ? holder->Value.view() : std::string_view());
  if (structured)
    entry->Forms = FormsOf(*language);
  // The source is looked for only where it is needed: placeholders have a text.
  const TXmlElem* source = entry->Text.empty() && !FKeepSources
                               ? nullptr
                               : FirstNamedIn(List, From, Text < 0 ? List.Count() : Text, FSource);
  const std::string_view sourceText = source ? TextHolderOf(*source).Value.view() : "";
  const std::string_view text = entry->Text;
  // An empty text is never a placeholder, even where the source is missing and reads as empty too.
  entry->Placeholder =
      !text.empty() && (FCharset ? SameText(text, sourceText, *FCharset) : text == sourceText);
  if (FKeepSources)
    entry->Source = Held(sourceText);
}

const TOldEntry* TOldTable::Find(std::string_view Key) const {
  const std::uint32_t at = PositionOf(Key, HashKey(Key));
  return at == TKeyIndex::None ? nullptr : &FEntries[at].Entry;
}

std::vector<std::pair<std::string_view, const TOldEntry*>> TOldTable::InOrder() const {
  std::vector<std::pair<std::string_view, const TOldEntry*>> entries;
  entries.reserve(FEntries.size());
  for (const TKeyed& keyed : FEntries)
    entries.emplace_back(keyed.Key, &keyed.Entry);
  return entries;
}

} // namespace tagcarry
