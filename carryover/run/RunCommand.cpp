#include "carryover/run/RunCommand.h"

#include "carryover/run/FolderWalk.h"
#include "carryover/run/PairPipeline.h"
#include "carryover/run/Placement.h"
#include "carryover/run/RunState.h"
#include "carryover/run/TrailingDelimiter.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <utility>

namespace tagcarry {

namespace {

void Show(const std::function<void(const std::string&)>& Box, const std::string& Text) {
  if (Box)
    Box(Text);
}

// Nothing at Folder, or something that is no folder. A folder that cannot be looked at is
// not refused here: the walk tells why it cannot be read.
bool FolderMissing(const std::string& Folder) {
  const TProbe probe = ProbePath(Folder);
  return probe.Failure.empty() && probe.Kind != TFileKind::Folder;
}

// Refuses a missing new or old folder; true when both are there.
bool SourcesThere(const TRunFolders& Folders, const TRunHooks& Hooks) {
  const std::pair<TSourceFolder, const std::string*> sources[] = {
      {TSourceFolder::New, &Folders.NewDir}, {TSourceFolder::Old, &Folders.OldDir}};
  for (const auto& [which, folder] : sources) {
    if (!FolderMissing(*folder))
      continue;
    if (Hooks.ShowMissingFolder)
      Hooks.ShowMissingFolder(which, FolderName(*folder));
    else
      Show(Hooks.ShowMessage, std::string(which == TSourceFolder::New ? "the new" : "the old") +
                                  " version folder does not exist: " + FolderName(*folder));
    return false;
  }
  return true;
}

// The refusal of a folder given as an empty path, which would otherwise be taken for the
// root folder once its delimiter is added; empty when each is named.
std::string EmptyPathRefusal(const TRunFolders& Folders) {
  const std::pair<const std::string*, const char*> folders[] = {{&Folders.NewDir, "new version"},
                                                                {&Folders.OldDir, "old version"},
                                                                {&Folders.ResultDir, "result"}};
  for (const auto& [path, named] : folders)
    if (path->empty())
      return std::string("the ") + named + " folder is not given: its path is empty";
  return {};
}

// The checks before the walk; true when the run may walk. Refusal: one found already.
bool ReadyToWalk(const TRunFolders& Folders, const TRunHooks& Hooks, bool DryRun,
                 std::string Refusal) {
  if (Refusal.empty())
    Refusal = ResultPlacementRefusal(Folders.NewDir, Folders.OldDir, Folders.ResultDir);
  if (!Refusal.empty()) {
    Show(Hooks.ShowMessage, Refusal);
    return false;
  }
  if (!SourcesThere(Folders, Hooks))
    return false;
  if (DryRun || IsExistingFolder(Folders.ResultDir))
    return true;
  const TFolderCreation creation = CreateOneFolder(Folders.ResultDir);
  if (creation.Made != TFolderMade::Failed)
    return true;
  if (Hooks.ShowWarning)
    Hooks.ShowWarning("Cannot create directory",
                      "cannot create " + FolderName(Folders.ResultDir) + ": " + creation.Failure);
  return false;
}

// Makes the run's write guard. False, told, when the result folder is by identity one of the
// folders of the sources: one mounted there, from which a walk up never meets the source.
bool GuardMade(TRunState& Run, const TRunFolders& Folders, const TRunHooks& Hooks) {
  Run.Guard.emplace(Folders.NewDir, Folders.OldDir);
  if (!Run.Guard->IsSourceFolder(Folders.ResultDir))
    return true;
  Show(Hooks.ShowMessage, PlacementRefusal);
  return false;
}

} // namespace

TRunFolders DefaultRunFolders(const std::string& CurrentDir) {
  const auto below = [&](const char* Name) {
    return CurrentDir + PathDelimiter + Name + PathDelimiter;
  };
  return {below("Новая версия мода"), below("Старая версия мода"), below("Результат")};
}

TRunResult RunCarryOver(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats* Stats, int Jobs,
                        const TRunOptions& Options) {
  const std::string emptyPath = EmptyPathRefusal(Folders);
  Folders.OldDir = WithTrailingDelimiter(std::move(Folders.OldDir));
  Folders.NewDir = WithTrailingDelimiter(std::move(Folders.NewDir));
  Folders.ResultDir = WithTrailingDelimiter(std::move(Folders.ResultDir));
  TRunStats unused;
  TRunStats& stats = Stats ? *Stats : unused;
  stats = {};
  TRunState run(Folders, Hooks, stats, Jobs > 0 ? Jobs : TPairPipeline::DefaultJobs(), Options);
  if (Hooks.ClearLog)
    Hooks.ClearLog();

  const bool walk =
      ReadyToWalk(Folders, Hooks, Options.DryRun, emptyPath) && GuardMade(run, Folders, Hooks);
  if (walk)
    WalkFolder(run, Folders.NewDir);
  run.LogLine("Finish!");
  return walk ? TRunResult::Finished : TRunResult::Refused;
}

std::string FailureCountSentence(int Failures) {
  return std::to_string(Failures) + " files or folders could not be written or read; see the log";
}

int CountRunFiles(const TRunFolders& Folders) {
  return CountWalkFiles(Folders.NewDir, Folders.ResultDir);
}

} // namespace tagcarry
