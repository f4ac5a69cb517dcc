/*
 * Turns a tree into a list of records and, once the merge is done, a pair's records and old-text
 * table into report rows. The survey of the new tree has to run before the merge: it copies the
 * words of the texts as they stand and keeps pointers to the same elements, so that a row can set
 * the words before against those after. Keys are matched as they are stored, while texts are
 * compared after conversion for people.
 */
#include "carryover/RecordSurvey.h"

#include "carryover/OldTable.h"
#include "carryover/RecordWalk.h"
#include "xml/XmlDocument.h"

namespace tagcarry {

namespace {

class TSurvey {
public:
  explicit TSurvey(const TRecordNames& Names) : Names(Names) {}

  // The walk passes the returned index on to Text. An index stays good when Records grows and
  // moves its elements, which a pointer to the record would not.
  std::size_t Record(TXmlElems& List, int Key) {
    TTreeRecord record;
    record.Key = List.Item(Key)->Value;
    if (const TXmlElem* source = FirstNamedIn(List, 0, List.Count(), Names.Source))
      record.Source = TextOf(*source);
    Records.push_back(std::move(record));
    return Records.size() - 1;
  }

  // Texts and Before grow together, so the same index gives an element and its words at the time
  // of the survey; StatusOf relies on this.
  void Text(std::size_t Record, TXmlElem& Element) {
    Records[Record].Texts.push_back(&Element);
    Records[Record].Before.push_back(WordsOf(Element));
  }

  std::vector<TTreeRecord> Records;

private:
  const TRecordNames& Names;
};

std::unordered_map<std::string, int> KeyCounts(const std::vector<TTreeRecord>& Records) {
  std::unordered_map<std::string, int> counts;
  for (const TTreeRecord& record : Records)
    ++counts[record.Key];
  return counts;
}

class TPairRows {
public:
  TPairRows(const std::string& File, const TPairRecords& Pair)
      : File(File), Pair(Pair), NewKeys(KeyCounts(Pair.New)) {
    // The count reaches 1 only at a key's first entry, so later duplicates are counted but not
    // listed. Old keys A, B, A give the counts A 2 and B 1, and FirstOld holds A with entry 0 and
    // B with entry 1.
    const auto& keys = Pair.Old.OldKeys();
    for (std::int32_t k = 0; k < Pair.Old.OldCount(); ++k)
      if (++OldKeys[keys[static_cast<std::size_t>(k)]] == 1)
        FirstOld.emplace_back(keys[static_cast<std::size_t>(k)], k);
    for (const auto& [key, k] : FirstOld)
      FirstOldOf.emplace(key, k);
  }

  // A key that occurs twice in the new file gets two rows, both set against its first old entry; a
  // key gone from the new file gets one row however often the old file had it.
  // TPairWorkflow::AppendRows finds rows by position and needs the new records' rows to come
  // first.
  void AppendTo(std::vector<TRecordRow>& Rows) const {
    for (const TTreeRecord& record : Pair.New)
      Rows.push_back(NewRow(record));
    for (const auto& [key, k] : FirstOld)
      if (!NewKeys.contains(key))
        Rows.push_back(GoneRow(key, k));
  }

private:
  std::string New(std::string_view Text) const { return TextForPeople(Text, Pair.NewCharset); }

  TRecordRow NewRow(const TTreeRecord& Record) const {
    const auto old = FirstOldOf.find(Record.Key);
    const bool known = old != FirstOldOf.end();
    TRecordRow row = Row(Record.Key, TRecordStatus::NoElement);
    row.NewSource = New(Record.Source);
    row.NewText = New(Record.Before.empty() ? std::string_view() : Record.Before[0]);
    row.ResultText = New(Record.Texts.empty() ? std::string_view() : TextOf(*Record.Texts[0]));
    if (known)
      FillOld(row, old->second);
    // A text taken from another old file comes without its source: nothing to compare.
    row.Stale = known && HasOldSource(old->second) && row.OldSource != row.NewSource;
    row.Status = StatusOf(Record, known, row);
    // When several texts of the record were recoded, the last one decides what the row says; a
    // text with no recoding leaves the earlier finding in place.
    for (const TXmlElem* text : Record.Texts)
      if (const auto mark = Pair.Marks.find(text); mark != Pair.Marks.end())
        row.Recoding =
            mark->second.Recoding != TRecoding::None ? mark->second.Recoding : row.Recoding;
    return row;
  }

  // Judged by what the merge did, the texts compared as people read them.
  TRecordStatus StatusOf(const TTreeRecord& Record, bool KnownKey, const TRecordRow& Row) const {
    if (Record.Texts.empty())
      return TRecordStatus::NoElement;
    if (!KnownKey)
      return TRecordStatus::New;
    // One text that reads differently makes the whole record Carried at once, so a kept
    // placeholder counts only after the loop has found no such text. An element without a mark has
    // nothing to tell and is passed over.
    bool kept = false;
    for (std::size_t i = 0; i < Record.Texts.size(); ++i) {
      const auto mark = Pair.Marks.find(Record.Texts[i]);
      if (mark == Pair.Marks.end())
        continue;
      // The Changed mark alone is not enough: a text whose stored bytes changed but which reads
      // the same to people is not reported as carried.
      if (mark->second.Changed && New(Record.Before[i]) != New(WordsOf(*Record.Texts[i])))
        return TRecordStatus::Carried;
      kept |= mark->second.KeptPlaceholder;
    }
    if (kept)
      return TRecordStatus::KeptPlaceholder;
    if (Row.ResultText.empty() || Row.ResultText == Row.NewSource)
      return TRecordStatus::Untranslated;
    return TRecordStatus::Same;
  }

  TRecordRow GoneRow(const std::string& Key, std::int32_t Entry) const {
    TRecordRow row = Row(Key, TRecordStatus::Gone);
    FillOld(row, Entry);
    return row;
  }

  TRecordRow Row(const std::string& Key, TRecordStatus Status) const {
    TRecordRow row;
    row.File = File;
    row.Key = New(Key);
    row.Status = Status;
    const auto inNew = NewKeys.find(Key);
    const auto inOld = OldKeys.find(Key);
    // Twice in either file is enough, even when the other file has the key once or not at all. The
    // lookups use the stored key, not the converted one put in the row.
    row.DuplicateKey = (inNew != NewKeys.end() && inNew->second > 1) ||
                       (inOld != OldKeys.end() && inOld->second > 1);
    return row;
  }

  bool HasOldSource(std::int32_t Entry) const {
    // The table may hold fewer sources than keys. With 3 sources, entry 3 has none: FillOld leaves
    // its source empty, and NewRow does not call the row stale for that.
    return static_cast<std::size_t>(Entry) < Pair.Old.OldSources().size();
  }

  void FillOld(TRecordRow& Row, std::int32_t Entry) const {
    const auto k = static_cast<std::size_t>(Entry);
    const auto& sources = Pair.Old.OldSources();
    Row.OldSource = k < sources.size() ? TextForPeople(sources[k], Pair.OldCharset) : "";
    Row.OldText = TextForPeople(Pair.Old.OldTexts()[k], Pair.OldCharset);
  }

  const std::string& File;
  const TPairRecords& Pair;
  std::unordered_map<std::string, int> NewKeys, OldKeys;
  std::vector<std::pair<std::string, std::int32_t>> FirstOld; // in the old file's order
  std::unordered_map<std::string, std::int32_t> FirstOldOf;
};

} // namespace

std::vector<TTreeRecord> SurveyRecords(TXmlElems& List, const TRecordNames& Names) {
  // The records point at elements of the surveyed document, so their Texts can be followed only
  // while it lives.
  TSurvey survey(Names);
  WalkRecords(List, Names.Text, survey);
  return std::move(survey.Records);
}

std::string WordsOf(const TXmlElem& Text) {
  std::string words(TextOf(Text));
  // A text held by the element itself is complete here. Otherwise the word forms present are added
  // in the order of WordForms, a line each, so that a change in one form alone still makes the
  // words differ; a missing form adds no line.
  if (&TextHolderOf(Text) == &Text)
    return words;
  for (const std::string_view name : WordForms)
    if (const TXmlElem* form = FirstChildNamed(Text, name))
      words.append("\n").append(form->Value.view());
  return words;
}

void AppendPairRows(const std::string& File, const TPairRecords& Pair,
                    std::vector<TRecordRow>& Rows) {
  TPairRows(File, Pair).AppendTo(Rows);
}

} // namespace tagcarry
