#include "carryover/PairWork.h"

#include "carryover/OldTable.h"
#include "carryover/PairWorkflow.h"
#include "carryover/RecordWalk.h"
#include "carryover/RunFailure.h"
#include "carryover/WholeOldTable.h"
#include "platform/FileSystem.h"
#include "xml/XmlDocument.h"

#include <algorithm>

namespace tagcarry {

namespace {

// Reads the input file Name of Folder whole and loads it; raises ERunFileFailure about its
// path. The file is opened as the walk met it (see ReadInputFile). A parse failure names
// the line and column of the byte where it was met, found in the bytes read.
// Keep, when given, receives the bytes and keeps them.
void LoadInput(TXmlDocument& Document, const TFolder& Folder, const std::string& Name,
               bool FollowLink, TMemoryStream* Keep) {
  TMemoryStream read;
  TMemoryStream& bytes = Keep ? *Keep : read;
  const std::string path = Folder.PathOf(Name);
  WithFile(path, TFileAction::Reading, [&] {
    try {
      ReadInputFile(Folder, Name, FollowLink, bytes);
      Document.LoadFromStream(bytes);
    } catch (const TXmlInvalid& failure) {
      const std::string_view read(bytes.Memory() ? bytes.Memory() : "",
                                  static_cast<std::size_t>(bytes.Size()));
      std::throw_with_nested(ERunFileFailure(failure.message(), path, TFileAction::Reading,
                                             LineAndColumn(read, failure.Offset())));
    }
  });
}

// Fills Table from the old file; the document lives only as long as this call.
void ReadOldFile(const TPairJob& Job, TOldTable& Table, TPairWorkflow& Workflow) {
  TXmlDocument oldDoc;
  Workflow.LoadOld(oldDoc, [&](TMemoryStream* Keep) {
    LoadInput(oldDoc, *Job.OldFolder, Job.BareName, true, Keep);
  });
  Workflow.BuildTable(Table, oldDoc);
  Workflow.TakeOld(oldDoc);
}

std::unique_ptr<TMemoryStream> Written(TXmlDocument& Doc, std::int64_t Expected) {
  auto bytes = std::make_unique<TMemoryStream>();
  // Room for about the input's size at once, instead of growing through copies.
  bytes->SetSize(Expected + Expected / 8);
  bytes->Seek(0);
  Doc.SaveToStream(*bytes);
  bytes->SetSize(bytes->Position());
  return bytes;
}

std::unique_ptr<TMemoryStream> KeptLayout(const TPairWorkflow& Workflow) {
  const std::string kept = Workflow.KeptLayout();
  auto bytes = std::make_unique<TMemoryStream>();
  bytes->Write(kept.data(), static_cast<std::int64_t>(kept.size()));
  return bytes;
}

const TRunOptions PlainRun;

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

} // namespace

std::string LineAndColumn(std::string_view Bytes, std::int64_t Offset) {
  if (Offset < 0 || Offset > static_cast<std::int64_t>(Bytes.size()))
    return {};
  const std::string_view before = Bytes.substr(0, static_cast<std::size_t>(Offset));
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto lineStart = before.rfind('\n');
  const std::size_t column =
      before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return std::to_string(line) + ":" + std::to_string(column);
}

TPairOutcome WorkOnPair(const TPairJob& Job, TOldTable& Table) {
  const TRunOptions& options = Job.Options ? *Job.Options : PlainRun;
  Table.SetLanguage(options.Names.Text);
  TPairWorkflow workflow(options);
  TPairOutcome outcome;
  // The whole old tree's table already holds the old file's records: read again only when
  // the options need more of it than its table.
  std::optional<std::int32_t> oldCount;
  try {
    if (!Job.HasOld)
      Table.Reset();
    else if (!(Job.Whole && workflow.Plain() &&
               (oldCount = Job.Whole->FillTable(Job.Rel + Job.BareName, Table))))
      ReadOldFile(Job, Table, workflow);
  } catch (...) {
    outcome.ReadFailure = std::current_exception();
  }
  TXmlDocument newDoc;
  try {
    workflow.LoadNew(newDoc, [&](TMemoryStream* Keep) {
      LoadInput(newDoc, *Job.NewFolder, Job.BareName, Job.FollowLink, Keep);
    });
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
  if (options.ReportRows)
    workflow.AppendRows(Job.Rel + Job.BareName, Table, outcome.Rows);
  try {
    WithFile(Job.ResultPath, TFileAction::Writing, [&] {
      outcome.Result = options.KeepLayout ? KeptLayout(workflow) : Written(newDoc, Job.NewSize);
    });
  } catch (...) {
    outcome.WriteFailure = std::current_exception();
  }
  return outcome;
}

std::vector<TRecordRow> GoneFileRows(const TFolder& Folder, const std::string& Name,
                                     const std::string& File, const TRunOptions& Options) {
  TXmlDocument document;
  TMemoryStream bytes;
  LoadInput(document, Folder, Name, true, &bytes);
  const std::string_view view(bytes.Memory() ? bytes.Memory() : "",
                              static_cast<std::size_t>(bytes.Size()));
  const TCharset charset = ReportCharsetOf(Options, view);
  const TFileCharset fileCharset(view);
  TOldTable table;
  table.SetLanguage(Options.Names.Text);
  table.SetSource(Options.Names.Source, &fileCharset, true);
  table.BuildOldTable(document.Root().Items(), TOldTextHolding::Views);
  const std::vector<TTreeRecord> none;
  const TMergeMarks marks;
  std::vector<TRecordRow> rows;
  AppendPairRows(File, {none, charset, table, charset, marks}, rows);
  return rows;
}

} // namespace tagcarry
