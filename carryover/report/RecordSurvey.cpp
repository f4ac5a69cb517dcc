/*
 * Surveys a new file's records before the merge and afterwards turns that survey and the old-text
 * table into report rows. SurveyRecords keeps a copy of each text's words beside a pointer to its
 * element. AppendPairRows reads the same elements again, so the document must still be alive, and
 * compares what they hold now with the words kept. The merge's marks, looked up by element
 * address, decide the status together with that comparison.
 */
#include "carryover/report/RecordSurvey.h"

#include "carryover/carry/OldTable.h"
#include "carryover/carry/RecordWalk.h"
#include "xml/XmlDocument.h"

namespace tagcarry {

namespace {

class TSurvey {
public:
  explicit TSurvey(const TRecordNames& Names) : Names(Names) {}

  std::size_t Record(TXmlElems& List, int Key) {
    TTreeRecord record;
    record.Key = List.Item(Key)->Value;
    if (const TXmlElem* source = FirstNamedIn(List, 0, List.Count(), Names.Source))
      record.Source = TextOf(*source);
    Records.push_back(std::move(record));
    return Records.size() - 1;
  }

  void Text(std::size_t Record, TXmlElem& Element) {
    // Texts and Before grow together, so one index serves both in StatusOf; the words are copied
    // because the merge may rewrite the element.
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
      : File(File), Pair(Pair), NewKeys(KeyCounts(Pair.New)), OldInOrder(Pair.Old.InOrder()) {}

  void AppendTo(std::vector<TRecordRow>& Rows) const {
    for (const TTreeRecord& record : Pair.New)
      Rows.push_back(NewRow(record));
    for (const auto& [key, entry] : OldInOrder)
      if (!NewKeys.contains(std::string(key)))
        Rows.push_back(GoneRow(std::string(key), *entry));
  }

private:
  std::string New(std::string_view Text) const { return TextForPeople(Text, Pair.NewCharset); }

  TRecordRow NewRow(const TTreeRecord& Record) const {
    const TOldEntry* old = Pair.Old.Find(Record.Key);
    TRecordRow row = Row(Record.Key, TRecordStatus::NoElement);
    row.NewSource = New(Record.Source);
    row.NewText = New(Record.Before.empty() ? std::string_view() : Record.Before[0]);
    row.ResultText = New(Record.Texts.empty() ? std::string_view() : TextOf(*Record.Texts[0]));
    if (old)
      FillOld(row, *old);
    // A text taken from another old file comes without its source: nothing to compare.
    row.Stale = old && old->Source && row.OldSource != row.NewSource;
    // StatusOf reads ResultText and NewSource from the row, so both must be filled before this
    // call.
    row.Status = StatusOf(Record, old != nullptr, row);
    // With several marked texts the last recoding other than None wins; a later None does not
    // erase it.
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
    bool kept = false;
    for (std::size_t i = 0; i < Record.Texts.size(); ++i) {
      const auto mark = Pair.Marks.find(Record.Texts[i]);
      if (mark == Pair.Marks.end())
        continue;
      // A Changed mark alone is not enough: if the words read the same before and after, the loop
      // goes on. One text that reads differently makes the whole record Carried, even when an
      // earlier one kept its placeholder.
      if (mark->second.Changed && New(Record.Before[i]) != New(WordsOf(*Record.Texts[i])))
        return TRecordStatus::Carried;
      kept |= mark->second.KeptPlaceholder;
    }
    if (kept)
      return TRecordStatus::KeptPlaceholder;
    // ResultText holds the record's first text only: a result "Sword" beside a new source "Sword"
    // counts as untranslated.
    if (Row.ResultText.empty() || Row.ResultText == Row.NewSource)
      return TRecordStatus::Untranslated;
    return TRecordStatus::Same;
  }

  TRecordRow GoneRow(const std::string& Key, const TOldEntry& Entry) const {
    TRecordRow row = Row(Key, TRecordStatus::Gone);
    FillOld(row, Entry);
    return row;
  }

  TRecordRow Row(const std::string& Key, TRecordStatus Status) const {
    TRecordRow row;
    row.File = File;
    row.Key = New(Key);
    row.Status = Status;
    // Both lookups take the raw key, not the converted one shown. A key on two new records counts
    // 2 and flags both their rows.
    const auto inNew = NewKeys.find(Key);
    const TOldEntry* inOld = Pair.Old.Find(Key);
    row.DuplicateKey =
        (inNew != NewKeys.end() && inNew->second > 1) || (inOld && inOld->Records > 1);
    return row;
  }

  void FillOld(TRecordRow& Row, const TOldEntry& Entry) const {
    Row.OldSource = Entry.Source ? TextForPeople(*Entry.Source, Pair.OldCharset) : "";
    Row.OldText = TextForPeople(Entry.Text, Pair.OldCharset);
  }

  const std::string& File;
  const TPairRecords& Pair;
  std::unordered_map<std::string, int> NewKeys;
  std::vector<std::pair<std::string_view, const TOldEntry*>> OldInOrder;
};

} // namespace

std::vector<TTreeRecord> SurveyRecords(TXmlElems& List, const TRecordNames& Names) {
  TSurvey survey(Names);
  WalkRecords(List, Names.Text, survey);
  // A member of a local is not moved implicitly; without std::move the whole vector would be
  // copied.
  return std::move(survey.Records);
}

std::string WordsOf(const TXmlElem& Text) {
  std::string words(TextOf(Text));
  // A text that is its own holder is returned alone; otherwise each word form present follows on a
  // line of its own.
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
