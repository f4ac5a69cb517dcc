#include "carryover/run/ResultTree.h"

#include "carryover/run/RunState.h"
#include "platform/ResultFile.h"
#include "platform/Streams.h"

#include <string_view>

namespace tagcarry {

namespace {

std::string_view Bytes(const TMemoryStream& Stream) {
  return {Stream.Memory() ? Stream.Memory() : "", static_cast<std::size_t>(Stream.Size())};
}

// Something was already at the copy's path. A file with the same bytes is the copy
// already. One with other bytes is kept and told, or with --replace replaced by the copy
// in one step. A folder or a link there is a failure: the result would lack the file.
// Both files are read whole to be compared.
void TargetTaken(TRunState& Run, const TFolder& From, const std::string& Name, const TFolderRef& To,
                 bool ThroughLink) {
  const std::string target = To->PathOf(Name);
  const TFileKind kind = KindAt(target, false);
  if (kind == TFileKind::Folder || kind == TFileKind::Link) {
    Run.ReportFailure(TFileAction::Writing, target,
                      kind == TFileKind::Folder ? "a folder is in its place"
                                                : "a link is in its place");
    return;
  }
  TMemoryStream there, copy;
  try {
    ReadInputFile(*To, Name, false, there);
  } catch (const EFileError& failure) {
    Run.ReportFailure(TFileAction::Writing, target, failure.reason());
    return;
  }
  try {
    ReadInputFile(From, Name, ThroughLink, copy);
  } catch (const EFileError& failure) {
    Run.ReportFailure(TFileAction::Reading, From.PathOf(Name), failure.reason());
    return;
  }
  if (Bytes(there) == Bytes(copy))
    return;
  if (!Run.Options.Replace) {
    Run.LogLine("Не заменён: " + target + " (в результате другой файл)");
    ++Run.Stats.FilesNotReplaced;
    return;
  }
  try {
    TResultFile file(To, Name);
    file.Write(copy.Memory(), copy.Size());
    file.Replace();
    ++Run.Stats.FilesCopied;
  } catch (const EFileError& failure) {
    Run.ReportFailure(TFileAction::Writing, target, failure.reason());
  }
}

} // namespace

void CopyIntoResult(TRunState& Run, const TFolder& From, const std::string& Name,
                    const TFolderRef& To, bool ThroughLink) {
  if (Run.Options.DryRun) { // counted as a copy the run would make
    ++Run.Stats.FilesCopied;
    return;
  }
  const TCopyOutcome outcome = CopyFileNoReplace(From, Name, To, Name, ThroughLink);
  switch (outcome.Result) {
  case TCopyResult::Copied:
    ++Run.Stats.FilesCopied;
    break;
  case TCopyResult::TargetTaken:
    TargetTaken(Run, From, Name, To, ThroughLink);
    break;
  case TCopyResult::SourceFailed:
    Run.ReportFailure(TFileAction::Reading, From.PathOf(Name), outcome.Failure);
    break;
  case TCopyResult::TargetFailed:
    Run.ReportFailure(TFileAction::Writing, To->PathOf(Name), outcome.Failure);
    break;
  }
}

void CopyUnpaired(TRunState& Run, const TFolder& From, const std::string& Name,
                  const TResultFolder& To, bool Xml, bool ThroughLink) {
  if (Xml) {
    Run.LogLine("В старой версии xml-файла " + From.PathOf(Name) + " изменений не было!");
    Run.LogLine("");
  }
  if (To.Blocked.empty())
    CopyIntoResult(Run, From, Name, To.Folder, ThroughLink);
}

void KeepingGoing(TRunState& Run, const TFolder& From, const std::string& Name,
                  const TResultFolder& To, bool ThroughLink, const std::function<void()>& Step) {
  try {
    Step();
  } catch (const ERunFileFailure& failure) {
    if (!Run.Options.KeepGoing)
      throw;
    Run.ReportFileFailure(failure, Run.RelativeFolder(From.Path) + Name);
    if (failure.Action() == TFileAction::Reading)
      CopyIntoResult(Run, From, Name, To.Folder, ThroughLink);
    Run.LogLine("");
  }
}

} // namespace tagcarry
