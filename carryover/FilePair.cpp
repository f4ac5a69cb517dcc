#include "carryover/FilePair.h"

#include "carryover/RunFailure.h"
#include "carryover/RunState.h"
#include "platform/FileSystem.h"
#include "platform/ResultFile.h"

#include <algorithm>
#include <iterator>

namespace tagcarry {

namespace {

// Writes the bytes beside the result path and puts them in place of whatever is there, so
// that a file or link already at the path is replaced, never written through, and a save
// that fails leaves it as it was.
void SaveBytes(const TFolderRef& Folder, const std::string& Name, const TMemoryStream& Bytes) {
  TResultFile file(Folder, Name);
  // In pieces, so that the file's buffer never holds a second copy of a large result.
  constexpr std::int64_t Piece = 1 << 20;
  for (std::int64_t done = 0; done < Bytes.Size(); done += Piece)
    file.Write(Bytes.Memory() + done, std::min(Piece, Bytes.Size() - done));
  file.Replace();
}

} // namespace

TPairJob PairJob(const TRunState& Run, const TFolderRef& NewFolder, const TFolderRef& OldFolder,
                 std::shared_ptr<const TResultFolder> ResultFolder, const std::string& BareName,
                 bool FollowLink) {
  TPairJob job;
  job.FollowLink = FollowLink;
  job.NewFolder = NewFolder;
  job.OldFolder = OldFolder;
  job.ResultPath = ResultFolder->Path + BareName;
  job.ResultFolder = std::move(ResultFolder);
  job.BareName = BareName;
  job.Rel = Run.RelativeFolder(NewFolder->Path);
  job.NewSize = FileSizeOf(*NewFolder, BareName);
  job.OldSize = FileSizeOf(*OldFolder, BareName);
  job.Options = &Run.Options;
  job.Whole = Run.WholeOld;
  return job;
}

void CommitPair(TRunState& Run, const TPairJob& Job, TPairOutcome Outcome) {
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
             [&] { SaveBytes(resultFolder, Job.BareName, *Outcome.Result); });
  Outcome.Result.reset();
  // The rows of a pair whose result is in place: a report tells what was done.
  if (Run.Options.ReportRows)
    std::move(Outcome.Rows.begin(), Outcome.Rows.end(),
              std::back_inserter(*Run.Options.ReportRows));
  Run.LogLine("Результат: " + Job.ResultPath + "  .....ok");
  Run.LogLine("");
  ++Run.Stats.FilesMerged;
  Run.Stats.ListsChanged += Outcome.ChangedCount;
}

void ProcessFilePair(TRunState& Run, TOldTable& Table, const std::string& Folder,
                     const std::string& BareName, bool FollowLink) {
  const std::string rel = Run.RelativeFolder(Folder);
  const auto result = std::make_shared<TResultFolder>();
  result->Path = Run.ResultRoot + rel;
  result->Folder = OpenFolder(result->Path);
  const TPairJob job =
      PairJob(Run, OpenFolder(Folder), OpenFolder(Run.OldRoot + rel), result, BareName, FollowLink);
  CommitPair(Run, job, WorkOnPair(job, Table));
}

} // namespace tagcarry
