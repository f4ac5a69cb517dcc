#include "carryover/FilePair.h"

#include "carryover/RunFailure.h"
#include "carryover/RunState.h"
#include "platform/FileSystem.h"
#include "platform/ResultFile.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace tagcarry {

namespace {

// Writes the bytes beside the result path and puts them in place of whatever is there, so
// that a file or link already at the path is replaced, never written through, and a save
// that fails leaves it as it was.
void SaveBytes(const std::string& Path, const TMemoryStream& Bytes) {
  TResultFile file(Path);
  // In pieces, so that the file's buffer never holds a second copy of a large result.
  constexpr std::int64_t Piece = 1 << 20;
  for (std::int64_t done = 0; done < Bytes.Size(); done += Piece)
    file.Write(Bytes.Memory() + done, std::min(Piece, Bytes.Size() - done));
  file.Replace();
}

std::int64_t SizeOf(const std::string& Path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(Path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

} // namespace

TPairJob PairJob(const TRunState& Run, const std::string& Folder, const std::string& BareName,
                 bool FollowLink) {
  TPairJob job;
  job.FollowLink = FollowLink;
  job.Folder = Folder;
  job.BareName = BareName;
  job.Rel = Run.RelativeFolder(Folder);
  job.OldPath = Run.OldRoot + job.Rel + BareName;
  job.ResultPath = Run.ResultRoot + job.Rel + BareName;
  job.NewSize = SizeOf(job.NewPath());
  job.OldSize = SizeOf(job.OldPath);
  job.Options = &Run.Options;
  return job;
}

void CommitPair(TRunState& Run, const TPairJob& Job, TPairOutcome Outcome) {
  Run.LogLine("Обрабатываю файл: " + Job.NewPath());
  if (Outcome.ReadFailure)
    std::rethrow_exception(Outcome.ReadFailure);
  Run.LogLine("В старой версии: " + Job.BareName + " найдено " + std::to_string(Outcome.OldCount) +
              " тегов");
  Run.LogLine("Изменены " + std::to_string(Outcome.ChangedCount) + " тегов");

  if (Run.Options.ReportRows)
    std::move(Outcome.Rows.begin(), Outcome.Rows.end(),
              std::back_inserter(*Run.Options.ReportRows));

  Run.GuardResultTarget(Job.ResultPath);
  if (Outcome.WriteFailure)
    std::rethrow_exception(Outcome.WriteFailure);
  if (!Run.Options.DryRun)
    WithFile(Job.ResultPath, TFileAction::Writing,
             [&] { SaveBytes(Job.ResultPath, *Outcome.Result); });
  Outcome.Result.reset();
  Run.LogLine("Результат: " + Job.ResultPath + "  .....ok");
  Run.LogLine("");
  ++Run.Stats.FilesMerged;
  Run.Stats.ListsChanged += Outcome.ChangedCount;
}

void ProcessFilePair(TRunState& Run, TOldTable& Table, const std::string& Folder,
                     const std::string& BareName, bool FollowLink) {
  const TPairJob job = PairJob(Run, Folder, BareName, FollowLink);
  CommitPair(Run, job, WorkOnPair(job, Table));
}

} // namespace tagcarry
