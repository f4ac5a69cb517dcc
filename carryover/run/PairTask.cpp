#include "carryover/run/PairTask.h"

#include "carryover/carry/OldTable.h"
#include "carryover/carry/RecordWalk.h"
#include "carryover/carry/WholeOldTable.h"
#include "carryover/run/InputFile.h"
#include "carryover/run/PairWorkflow.h"
#include "carryover/run/RunFailure.h"
#include "carryover/run/RunState.h"
#include "platform/ResultFile.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <optional>

namespace tagcarry {

namespace {

const TRunOptions PlainRun;

// Fills Table from the old file; the document lives only as long as this call.
void ReadOldFile(const TPairJob& Job, TOldTable& Table, TPairWorkflow& Workflow) {
  TXmlDocument oldDoc;
  Workflow.LoadOld(oldDoc, [&] { LoadInputFile(oldDoc, *Job.OldFolder, Job.BareName, true); });
  Workflow.BuildTable(Table, oldDoc);
  Workflow.TakeOld(oldDoc);
}

// The merged document as the result file's bytes, built in the string the file is later
// written from.
std::string Written(TXmlDocument& Doc) {
  std::string bytes;
  Doc.SaveToString(bytes);
  return bytes;
}

// Adds to Table, from the whole old tree, the text of every key of the new document that
// the pair's own old file lacks; gives those keys with the files their texts came from.
class TBorrower {
public:
  TBorrower(const TWholeOldTable& Whole, const std::string& BareName, TOldTable& Table)
      : Whole(Whole), BareName(BareName), Table(Table) {}

  int Record(TXmlElems& List, int Key) {
    const std::string_view key = List.Item(Key)->Value.view();
    if (Table.Find(key))
      return 0;
    if (const auto hit = Whole.Find(key, BareName)) {
      Table.AddEntry(hit->Key, hit->Text, hit->Placeholder);
      Borrowed.emplace(key, *hit->File);
    }
    return 0;
  }
  void Text(int, TXmlElem&) {}

  TBorrowedTexts Borrowed;

private:
  const TWholeOldTable& Whole;
  const std::string& BareName;
  TOldTable& Table;
};

TBorrowedTexts Borrow(const TWholeOldTable& Whole, const std::string& BareName, TOldTable& Table,
                      TXmlDocument& NewDoc, const std::string& Language) {
  TBorrower borrower(Whole, BareName, Table);
  WalkRecords(NewDoc.Root().Items(), Language, borrower);
  return std::move(borrower.Borrowed);
}

// Fills Table from the pair's old file, or from the whole old tree's table, which already
// holds its records, when the options need no more of it than its table. Gives the old
// file's record count when the whole tree's table gave it.
std::optional<std::int32_t> FillOldTable(const TPairJob& Job, TOldTable& Table,
                                         TPairWorkflow& Workflow) {
  std::optional<std::int32_t> oldCount;
  if (!Job.HasOld)
    Table.Reset();
  else if (!(Job.Whole && Workflow.Plain() &&
             (oldCount = Job.Whole->FillTable(Job.Rel + Job.BareName, Table))))
    ReadOldFile(Job, Table, Workflow);
  return oldCount;
}

TPairOutcome Worked(const TPairJob& Job, TOldTable& Table) {
  const TRunOptions& options = Job.Options ? *Job.Options : PlainRun;
  Table.SetLanguage(options.Names.Text);
  TPairWorkflow workflow(options);
  TPairOutcome outcome;
  std::optional<std::int32_t> oldCount;
  try {
    oldCount = FillOldTable(Job, Table, workflow);
  } catch (...) {
    outcome.ReadFailure = std::current_exception();
  }
  TXmlDocument newDoc;
  try {
    workflow.LoadNew(newDoc,
                     [&] { LoadInputFile(newDoc, *Job.NewFolder, Job.BareName, Job.FollowLink); });
  } catch (...) {
    outcome.ReadFailure = std::current_exception();
  }
  if (outcome.ReadFailure)
    return outcome;
  // Written, it would be a root without a name: "<></>", which no reader takes.
  outcome.NoRoot = newDoc.Root().Name().empty();
  if (outcome.NoRoot)
    return outcome;
  outcome.OldCount = oldCount ? *oldCount : Table.OldCount();
  if (Job.Whole)
    workflow.SetBorrowed(Borrow(*Job.Whole, Job.BareName, Table, newDoc, options.Names.Text));
  workflow.BeforeMerge(newDoc);
  outcome.ChangedCount = workflow.Merge(Table, newDoc);
  outcome.Converted = workflow.Converted();
  outcome.LeftAsIs = workflow.LeftAsIs();
  if (options.Report)
    workflow.AppendRows(Job.Rel + Job.BareName, Table, outcome.Rows);
  try {
    WithFile(Job.ResultPath, TFileAction::Writing, [&] {
      outcome.Result = options.KeepLayout ? workflow.KeptLayout() : Written(newDoc);
    });
  } catch (...) {
    outcome.WriteFailure = std::current_exception();
  }
  return outcome;
}

// Writes the bytes beside the result path and puts them in place of whatever is there, so
// that a file or link already at the path is replaced, never written through, and a save
// that fails leaves it as it was.
void SaveBytes(const TFolderRef& Folder, const std::string& Name, const std::string& Bytes) {
  TResultFile file(Folder, Name);
  file.Write(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
  file.Replace();
}

} // namespace

TPairTask TPairTask::Prepare(const TRunState& Run, const TFolderRef& NewFolder,
                             const TFolderRef& OldFolder,
                             std::shared_ptr<const TResultFolder> ResultFolder,
                             const std::string& BareName, bool FollowLink, bool HasOld) {
  TPairTask task;
  TPairJob& job = task.Job;
  job.FollowLink = FollowLink;
  job.HasOld = HasOld;
  job.NewFolder = NewFolder;
  job.OldFolder = OldFolder;
  job.ResultPath = ResultFolder->Path + BareName;
  job.ResultFolder = std::move(ResultFolder);
  job.BareName = BareName;
  job.Rel = Run.RelativeFolder(NewFolder->Path);
  job.NewSize = FileSizeOf(*NewFolder, BareName);
  job.OldSize = HasOld ? FileSizeOf(*OldFolder, BareName) : 0;
  job.Options = &Run.Options;
  job.Whole = Run.WholeOld;
  return task;
}

void TPairTask::Work(TOldTable& Table) {
  try {
    Outcome = Worked(Job, Table);
  } catch (...) {
    Outcome = {};
    Outcome.ReadFailure = std::current_exception();
  }
}

void TPairTask::Commit(TRunState& Run) {
  if (Outcome.NoRoot) {
    CopyUnpaired(Run, *Job.NewFolder, Job.BareName, *Job.ResultFolder, true, Job.FollowLink);
    return;
  }
  // A result folder blocked by a link was told when it was met; nothing goes into it.
  if (!Job.ResultFolder->Blocked.empty())
    return;
  if (!Job.HasOld && !Run.Options.AcrossFiles) {
    CommitAlone(Run);
    return;
  }
  if (!Job.HasOld)
    Run.NoteFile(Job.Rel + Job.BareName, "no old file");
  KeepingGoing(Run, *Job.NewFolder, Job.BareName, *Job.ResultFolder, Job.FollowLink,
               [&] { CommitMerged(Run); });
}

void TPairTask::CommitMerged(TRunState& Run) {
  Run.LogLine("Обрабатываю файл: " + Job.NewPath());
  if (Outcome.ReadFailure)
    std::rethrow_exception(Outcome.ReadFailure);
  Run.LogLine("В старой версии: " + Job.BareName + " найдено " + std::to_string(Outcome.OldCount) +
              " тегов");
  Run.LogLine("Изменены " + std::to_string(Outcome.ChangedCount) + " тегов");
  if (Outcome.Converted > 0)
    Run.LogLine("Перекодированы " + std::to_string(Outcome.Converted) +
                " текстов: " + Job.ResultPath);
  if (Outcome.LeftAsIs > 0)
    Run.LogLine("Оставлены в UTF-8 " + std::to_string(Outcome.LeftAsIs) +
                " текстов (файл не в UTF-8): " + Job.ResultPath);

  const TFolderRef& resultFolder = Job.ResultFolder->Folder;
  Run.GuardResultTarget(*resultFolder, Job.ResultPath);
  if (Outcome.WriteFailure)
    std::rethrow_exception(Outcome.WriteFailure);
  if (!Run.Options.DryRun)
    WithFile(Job.ResultPath, TFileAction::Writing,
             [&] { SaveBytes(resultFolder, Job.BareName, Outcome.Result); });
  std::string().swap(Outcome.Result);
  // The rows of a pair whose result is in place: a report tells what was done.
  Run.AddReportRows(std::move(Outcome.Rows));
  Run.LogLine("Результат: " + Job.ResultPath + "  .....ok");
  Run.LogLine("");
  ++Run.Stats.FilesMerged;
  Run.Stats.ListsChanged += Outcome.ChangedCount;
}

// A new file without an old counterpart, read for the report: logged and copied as the
// plain run does, its records reported as new. A file that cannot be read is copied all
// the same; the report could not list it, which is counted as a failure.
void TPairTask::CommitAlone(TRunState& Run) {
  const std::string file = Job.Rel + Job.BareName;
  Run.LogLine("В старой версии xml-файла " + Job.NewPath() + " изменений не было!");
  Run.NoteFile(file, "no old file");
  if (Outcome.ReadFailure) {
    try {
      std::rethrow_exception(Outcome.ReadFailure);
    } catch (const ERunFileFailure& failure) {
      Run.ReportFileFailure(failure, file);
    }
  } else {
    Run.AddReportRows(std::move(Outcome.Rows));
  }
  Run.LogLine("");
  CopyIntoResult(Run, *Job.NewFolder, Job.BareName, Job.ResultFolder->Folder, Job.FollowLink);
}

} // namespace tagcarry
