#include "DocumentBytes.h"
#include "FuzzChecks.h"

#include "carryover/carry/MergePass.h"
#include "carryover/carry/OldTable.h"
#include "carryover/carry/RecordWalk.h"
#include "carryover/report/RecordSurvey.h"
#include "carryover/run/PairWorkflow.h"

#include <unordered_map>

namespace tagcarry {

namespace {

// The table's answer for every key must be that of the key's first record, as a scan of
// the old file's records from the start would find it, and it must count every record.
std::optional<std::string> CheckTableAnswers(const TOldTable& Table, TXmlDocument& OldDoc) {
  std::vector<std::pair<std::string, std::string>> records;
  auto collect = [&](TXmlElems& List, int, int Key, int Text) {
    records.emplace_back(List.Item(Key)->Value.view(),
                         Text < 0 ? std::string_view()
                                  : TextHolderOf(*List.Item(Text)).Value.view());
  };
  WalkOldPairs(OldDoc.Root().Items(), Table.Language(), collect);
  if (static_cast<std::size_t>(Table.OldCount()) != records.size())
    return "the table counts " + std::to_string(Table.OldCount()) + " records, not " +
           std::to_string(records.size());
  std::unordered_map<std::string, std::string> first(records.begin(), records.end());
  for (const auto& [key, text] : records) {
    const TOldEntry* entry = Table.Find(key);
    if (!entry)
      return "the table does not find its own key \"" + Printable(key) + "\"";
    const std::string& expected = first.at(key);
    if (entry->Text != expected)
      return "the table answers \"" + Printable(key) + "\" with \"" + Printable(entry->Text) +
             "\", not its first record's \"" + Printable(expected) + "\"";
  }
  return std::nullopt;
}

// The new file's own bytes with the carried texts spliced in must load as the merged tree.
// Judged where the merged tree writes back exactly: elsewhere the writer's own round trip
// changes the tree, and comparing with it proves nothing.
std::optional<std::string> CheckKeptLayout(const TPairWorkflow& Workflow, TXmlDocument& Merged) {
  if (!WritesReadably(Merged) || !WritesBackExactly(Merged))
    return std::nullopt;
  TXmlDocument kept;
  if (const TLoadOutcome loaded = LoadBytes(kept, Workflow.KeptLayout()); loaded.Failure)
    return "the kept-layout result does not load: " + *loaded.Failure;
  if (SaveBytes(kept) != SaveBytes(Merged))
    return "the kept-layout result loads as another tree than the merged one";
  return std::nullopt;
}

// True when the merge gave one of the record's texts another value, also where the writer
// shows none: a text that has children of its own is written with them, yet the merge sets
// its value and counts its list, as it always has.
bool ValueChanged(const TTreeRecord& Before, const TTreeRecord& After) {
  for (std::size_t t = 0; t < After.Texts.size() && t < Before.Texts.size(); ++t)
    if (TextHolderOf(*After.Texts[t]).Value != TextHolderOf(*Before.Texts[t]).Value)
      return true;
  return false;
}

// The report must call a record carried exactly when the merge changed its words and they
// read otherwise now, and the merge's count of changed lists must be the number of records
// it changed, each record being a list of its own. Before holds the new file as loaded.
std::optional<std::string> CheckReportAgrees(TXmlDocument& Before, TXmlDocument& Merged,
                                             const std::vector<TRecordRow>& Rows,
                                             std::int32_t Changed) {
  const TRecordNames names;
  const std::vector<TTreeRecord> before = SurveyRecords(Before.Root().Items(), names);
  const std::vector<TTreeRecord> after = SurveyRecords(Merged.Root().Items(), names);
  if (before.size() != after.size() || Rows.size() < after.size())
    return "the merge changed the records of the file";
  std::int32_t records = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool changed = after[i].Before != before[i].Before;
    const bool carried = Rows[i].Status == TRecordStatus::Carried;
    records += changed || ValueChanged(before[i], after[i]) ? 1 : 0;
    if (carried && !changed)
      return "record \"" + Printable(after[i].Key) + "\" is reported carried but is unchanged";
    if (changed && !carried && Rows[i].Status != TRecordStatus::Same)
      return "record \"" + Printable(after[i].Key) + "\" was changed but is reported " +
             StatusName(Rows[i].Status);
  }
  if (records != Changed)
    return "the merge counts " + std::to_string(Changed) + " changed lists for " +
           std::to_string(records) + " changed records";
  return std::nullopt;
}

} // namespace

std::optional<std::string> CheckFilePair(std::string_view Data) {
  const std::size_t split = Data.find(FilePairSeparator);
  const std::string_view newBytes = Data.substr(0, split);
  const std::string_view oldBytes =
      split == std::string_view::npos ? Data : Data.substr(split + FilePairSeparator.size());

  TXmlDocument newDoc;
  TXmlDocument oldDoc;
  TXmlDocument before;
  std::vector<TRecordRow> rows;
  TRunOptions options;
  options.KeepLayout = true;
  options.Report = true;
  TPairWorkflow workflow(options);
  try {
    workflow.LoadNew(newDoc, BytesReader(newDoc, newBytes));
    workflow.LoadOld(oldDoc, BytesReader(oldDoc, oldBytes));
    BytesReader(before, newBytes)();
  } catch (const TXmlInvalid&) {
    return std::nullopt;
  }

  TOldTable table;
  workflow.BuildTable(table, oldDoc);
  if (auto broken = CheckTableAnswers(table, oldDoc))
    return broken;

  workflow.TakeOld(oldDoc);
  workflow.BeforeMerge(newDoc);
  const std::int32_t changed = workflow.Merge(table, newDoc);
  if (auto broken = CheckKeptLayout(workflow, newDoc))
    return broken;
  workflow.AppendRows("f", table, rows);
  if (auto broken = CheckReportAgrees(before, newDoc, rows, changed))
    return broken;
  // Merged again as the run merges: a carried text converted into the new file's charset
  // must then equal the table's text converted once more, not its bytes.
  TMergeContext context;
  context.Source = options.Names.Source;
  context.NewCharset = TFileCharset(newBytes);
  const std::int32_t again = MergeOldTexts(table, newDoc.Root().Items(), context);
  if (again != 0)
    return "a second merge changed " + std::to_string(again) + " lists after " +
           std::to_string(changed);

  return CheckSavedRoundTrip(newDoc);
}

} // namespace tagcarry
