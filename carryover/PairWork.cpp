#include "carryover/PairWork.h"

#include "carryover/MergePass.h"
#include "carryover/OldTable.h"
#include "carryover/RunFailure.h"
#include "xml/XmlDocument.h"

namespace tagcarry {

namespace {

// Fills Table from the old file; the document lives only as long as this call.
void ReadOldFile(const std::string& OldPath, TOldTable& Table) {
  TXmlDocument oldDoc;
  WithFile(OldPath, TFileAction::Reading, [&] { oldDoc.LoadFromFile(OldPath); });
  Table.BuildOldTable(oldDoc.Root().Items());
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

} // namespace

TPairOutcome WorkOnPair(const TPairJob& Job, TOldTable& Table) {
  TPairOutcome outcome;
  try {
    ReadOldFile(Job.OldPath, Table);
  } catch (...) {
    outcome.ReadFailure = std::current_exception();
  }
  TXmlDocument newDoc;
  try {
    const std::string newPath = Job.NewPath();
    WithFile(newPath, TFileAction::Reading, [&] { newDoc.LoadFromFile(newPath); });
  } catch (...) {
    outcome.ReadFailure = std::current_exception();
  }
  if (outcome.ReadFailure)
    return outcome;
  outcome.OldCount = Table.OldCount();
  outcome.ChangedCount = MergeOldTexts(Table, newDoc.Root().Items());
  try {
    WithFile(Job.ResultPath, TFileAction::Writing,
             [&] { outcome.Result = Written(newDoc, Job.NewSize); });
  } catch (...) {
    outcome.WriteFailure = std::current_exception();
  }
  return outcome;
}

} // namespace tagcarry
