#include "carryover/carry/OldTable.h"

#include "carryover/carry/RecordWalk.h"
#include "xml/XmlDocument.h"

#include <algorithm>

namespace tagcarry {

void TOldTable::Reset() {
  Clear(TOldTextHolding::Copies);
  FLanguage = "Russian";
  SetSource("English");
}

void TOldTable::Clear(TOldTextHolding Holding) {
  // A bucket array left large by an earlier big file is dropped, so that a run of small
  // files after it does not pay for clearing it every time.
  if (FEntries.bucket_count() > 4 * FEntries.size() + 1024)
    FEntries = {};
  else
    FEntries.clear();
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

TOldEntry* TOldTable::NewEntry(std::string_view Key) {
  const std::int32_t order = FOldCount++;
  if (const auto known = FEntries.find(Key); known != FEntries.end()) {
    ++known->second.Records;
    return nullptr;
  }
  TOldEntry& entry = FEntries.emplace(Held(Key), TOldEntry()).first->second;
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
  CollectOldTags(List);
}

void TOldTable::CollectOldTags(TXmlElems& List) {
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
  entry->Placeholder =
      !text.empty() && (FCharset ? SameText(text, sourceText, *FCharset) : text == sourceText);
  if (FKeepSources)
    entry->Source = Held(sourceText);
}

const TOldEntry* TOldTable::Find(std::string_view Key) const {
  const auto found = FEntries.find(Key);
  return found == FEntries.end() ? nullptr : &found->second;
}

std::vector<std::pair<std::string_view, const TOldEntry*>> TOldTable::InOrder() const {
  std::vector<std::pair<std::string_view, const TOldEntry*>> entries;
  entries.reserve(FEntries.size());
  for (const auto& [key, entry] : FEntries)
    entries.emplace_back(key, &entry);
  std::sort(entries.begin(), entries.end(),
            [](const auto& A, const auto& B) { return A.second->Order < B.second->Order; });
  return entries;
}

} // namespace tagcarry
