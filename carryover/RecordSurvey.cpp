#include "carryover/RecordSurvey.h"

#include "xml/XmlDocument.h"

#include <unordered_map>

namespace tagcarry {

namespace {

// What a reader of the written element finds: an element with children writes them, not
// its value.
std::string WrittenText(const TXmlElem* Element) {
  return Element && Element->ChildCount() == 0 ? Element->Value.str() : std::string();
}

class TSurvey {
public:
  explicit TSurvey(const TRecordNames& Names) : Names(Names) {}

  void Walk(TXmlElems& List) {
    const int n = List.Count();
    int tag = 0;
    while (tag < n && List.Item(tag)->Name() != "Tag")
      ++tag;
    if (tag < n)
      Records.push_back(RecordOf(List, tag));
    for (int i = 0; i < n; ++i) {
      TXmlElem& e = *List.Item(i);
      if (e.ChildCount() > 0 && e.Name() != "Tag" && e.Name() != Names.Text)
        Walk(e.Items());
    }
  }

  std::vector<TTreeRecord> Records;

private:
  TTreeRecord RecordOf(TXmlElems& List, int Tag) const {
    TTreeRecord record;
    record.Key = List.Item(Tag)->Value;
    const TXmlElem* source = nullptr;
    for (int i = 0; i < List.Count(); ++i) {
      TXmlElem* e = List.Item(i);
      if (!source && e->Name() == Names.Source)
        source = e;
      if (!record.Text && i > Tag && e->Name() == Names.Text)
        record.Text = e;
    }
    if (source)
      record.Source = source->Value;
    record.HasText = record.Text != nullptr;
    record.TextBefore = WrittenText(record.Text);
    return record;
  }

  const TRecordNames& Names;
};

std::unordered_map<std::string, int> KeyCounts(const std::vector<TTreeRecord>& Records) {
  std::unordered_map<std::string, int> counts;
  for (const TTreeRecord& record : Records)
    ++counts[record.Key];
  return counts;
}

// Judged after the merge, while the new document lives.
TRecordStatus StatusOf(const TTreeRecord& Record, bool KnownKey) {
  if (!Record.HasText)
    return TRecordStatus::NoElement;
  if (!KnownKey)
    return TRecordStatus::New;
  const std::string result = WrittenText(Record.Text);
  if (result != Record.TextBefore)
    return TRecordStatus::Carried;
  if (result.empty() || result == Record.Source)
    return TRecordStatus::Untranslated;
  return TRecordStatus::Same;
}

class TPairRows {
public:
  TPairRows(const std::string& File, const TSurveyedFile& New, const TSurveyedFile& Old)
      : File(File), New(New), Old(Old), NewKeys(KeyCounts(New.Records)),
        OldKeys(KeyCounts(Old.Records)) {
    for (const TTreeRecord& record : Old.Records)
      FirstOld.try_emplace(record.Key, &record);
  }

  void AppendTo(std::vector<TRecordRow>& Rows) const {
    for (const TTreeRecord& record : New.Records)
      Rows.push_back(NewRow(record));
    for (const auto& [key, old] : FirstOldInOrder())
      if (!NewKeys.contains(key))
        Rows.push_back(GoneRow(*old));
  }

private:
  TRecordRow NewRow(const TTreeRecord& Record) const {
    const auto old = FirstOld.find(Record.Key);
    const TTreeRecord* oldRecord = old == FirstOld.end() ? nullptr : old->second;
    TRecordRow row = Row(Record.Key, StatusOf(Record, oldRecord != nullptr));
    row.NewSource = TextForPeople(Record.Source, New.Charset);
    row.NewText = TextForPeople(Record.TextBefore, New.Charset);
    row.ResultText = TextForPeople(WrittenText(Record.Text), New.Charset);
    if (oldRecord) {
      row.Stale = oldRecord->Source != Record.Source;
      FillOld(row, *oldRecord);
    }
    return row;
  }

  TRecordRow GoneRow(const TTreeRecord& Record) const {
    TRecordRow row = Row(Record.Key, TRecordStatus::Gone);
    FillOld(row, Record);
    return row;
  }

  TRecordRow Row(const std::string& Key, TRecordStatus Status) const {
    TRecordRow row;
    row.File = File;
    row.Key = TextForPeople(Key, New.Charset);
    row.Status = Status;
    const auto inNew = NewKeys.find(Key);
    const auto inOld = OldKeys.find(Key);
    row.DuplicateKey = (inNew != NewKeys.end() && inNew->second > 1) ||
                       (inOld != OldKeys.end() && inOld->second > 1);
    return row;
  }

  void FillOld(TRecordRow& Row, const TTreeRecord& Record) const {
    Row.OldSource = TextForPeople(Record.Source, Old.Charset);
    Row.OldText = TextForPeople(Record.TextBefore, Old.Charset);
  }

  // The first record of each old key, in the order of the old file.
  std::vector<std::pair<std::string, const TTreeRecord*>> FirstOldInOrder() const {
    std::vector<std::pair<std::string, const TTreeRecord*>> firsts;
    for (const TTreeRecord& record : Old.Records)
      if (FirstOld.at(record.Key) == &record)
        firsts.emplace_back(record.Key, &record);
    return firsts;
  }

  const std::string& File;
  const TSurveyedFile& New;
  const TSurveyedFile& Old;
  std::unordered_map<std::string, int> NewKeys, OldKeys;
  std::unordered_map<std::string, const TTreeRecord*> FirstOld;
};

} // namespace

std::vector<TTreeRecord> SurveyRecords(TXmlElems& List, const TRecordNames& Names) {
  TSurvey survey(Names);
  survey.Walk(List);
  return std::move(survey.Records);
}

void AppendPairRows(const std::string& File, const TSurveyedFile& New, const TSurveyedFile& Old,
                    std::vector<TRecordRow>& Rows) {
  TPairRows(File, New, Old).AppendTo(Rows);
}

} // namespace tagcarry
