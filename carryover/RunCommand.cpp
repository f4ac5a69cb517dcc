/*
 * Takes a run from three typed folders to its result: completes the paths, clears the counts and
 * the log, checks the folders and walks the new version. ReadyToWalk tells the user of a refusal
 * through a hook and stops the run before the walk. Folders and Stats are changed in place, so the
 * caller sees the completed paths and the counts.
 */
#include "carryover/RunCommand.h"

#include "carryover/FolderWalk.h"
#include "carryover/PairPipeline.h"
#include "carryover/Placement.h"
#include "carryover/RunState.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

namespace tagcarry {

namespace {

void AddTrailingSlash(std::string& Folder) {
  // The test for empty comes first because back() needs a character; an empty path becomes a lone
  // delimiter.
  if (Folder.empty() || !IsPathDelimiter(Folder.back()))
    Folder += PathDelimiter;
}

// A front end may leave a hook unset, and calling an empty std::function throws.
void Show(const std::function<void(const std::string&)>& Box, const std::string& Text) {
  if (Box)
    Box(Text);
}

// The checks before the walk; true when the run may walk.
bool ReadyToWalk(const TRunFolders& Folders, const TRunHooks& Hooks) {
  // The placement is checked first, so that a refused result folder is not created.
  if (ResultPlacementRefused(Folders.NewDir, Folders.OldDir, Folders.ResultDir)) {
    Show(Hooks.ShowMessage, "Результат должен размещаться отдельно от источника!!!");
    return false;
  }
  if (!IsExistingFolder(Folders.ResultDir) &&
      CreateOneFolder(Folders.ResultDir).Made == TFolderMade::Failed) {
    Show(Hooks.ShowWarning, "Cannot create directory");
    return false;
  }
  return true;
}

} // namespace

TRunFolders DefaultRunFolders(const std::string& CurrentDir) {
  const auto below = [&](const char* Name) {
    return CurrentDir + PathDelimiter + Name + PathDelimiter;
  };
  return {below("Новая версия мода"), below("Старая версия мода"), below("Результат")};
}

TRunResult RunCarryOver(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats* Stats, int Jobs) {
  AddTrailingSlash(Folders.OldDir);
  AddTrailingSlash(Folders.NewDir);
  AddTrailingSlash(Folders.ResultDir);
  // Takes the counts when the caller wants none, so that the code below needs no test for null.
  TRunStats unused;
  TRunStats& stats = Stats ? *Stats : unused;
  stats = {};
  TRunState run(Folders, Hooks, stats, Jobs > 0 ? Jobs : TPairPipeline::DefaultJobs());
  if (Hooks.ClearLog)
    Hooks.ClearLog();

  const bool walk = ReadyToWalk(Folders, Hooks);
  if (walk) {
    run.Guard.emplace(Folders.NewDir, Folders.OldDir);
    WalkFolder(run, Folders.NewDir);
  }
  run.LogLine("Finish!");
  return walk ? TRunResult::Finished : TRunResult::Refused;
}

int CountRunFiles(const TRunFolders& Folders) {
  return CountWalkFiles(Folders.NewDir, Folders.ResultDir);
}

} // namespace tagcarry
