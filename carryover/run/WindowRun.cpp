#include "carryover/run/WindowRun.h"

#include "carryover/report/RunReport.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <algorithm>
#include <optional>

namespace tagcarry {

namespace {

TRunOptions RunOptionsOf(const TWindowChoices& Choices) {
  TRunOptions run;
  run.Names.Text = Choices.Language;
  run.KeepLayout = Choices.KeepLayout;
  run.AcrossFiles = Choices.AcrossFiles;
  run.KeepGoing = Choices.KeepGoing;
  return run;
}

// Creates the folders of Path's folder part that are missing, from the top down. A folder
// that cannot be made is left for the report's writing to tell of.
void CreateReportFolders(const std::string& Path) {
  for (std::size_t cut = 1; cut < Path.size(); ++cut)
    if (IsPathDelimiter(Path[cut]) && !IsPathDelimiter(Path[cut - 1]))
      CreateOneFolder(Path.substr(0, cut));
}

// The report's place, checked before its folders are made (so that none is made in the
// sources) and again once they are there; none when it may not be written, with Refusal set.
std::optional<TReportTarget> ReportTargetFor(const std::string& Path, const TRunFolders& Folders,
                                             std::string& Refusal) {
  TReportTarget target;
  Refusal = MisplacedReport(Path, Folders.NewDir, Folders.OldDir, target);
  if (!Refusal.empty())
    return std::nullopt;
  if (!target.Folder->Found()) {
    CreateReportFolders(Path);
    Refusal = MisplacedReport(Path, Folders.NewDir, Folders.OldDir, target);
    if (!Refusal.empty())
      return std::nullopt;
  }
  return target;
}

// The run with its report: the rows and notes gathered while it goes, written when it ends.
class TReportedRun {
public:
  TReportedRun(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats,
               const TWindowChoices& Choices)
      : Folders(Folders), Hooks(Hooks), Stats(Stats), Options(RunOptionsOf(Choices)) {}

  TRunResult Run(const std::string& ReportPath) {
    std::string refusal;
    std::optional<TReportTarget> target;
    if (!ReportPath.empty())
      target = ReportTargetFor(ReportPath, Folders, refusal);
    TRunHooks hooks = Hooks;
    if (target) {
      Options.Report = true;
      GatherReport(hooks, Rows, Notes);
    }
    TRunResult result;
    try {
      result = RunCarryOver(Folders, hooks, &Stats, 0, Options);
    } catch (const ERunFileFailure& failure) {
      // The report tells what was done up to the failure; a failure to write it gives way
      // to the one that stopped the run.
      NoteStop(Notes, failure);
      if (target)
        try {
          WriteReport(*target, Rows, Options.Names, Notes);
        } catch (const std::exception&) {
        }
      throw;
    }
    if (result == TRunResult::Finished)
      Tell(target, refusal);
    return result;
  }

private:
  void Tell(const std::optional<TReportTarget>& Target, const std::string& Refusal) {
    std::string line = Refusal;
    if (Target)
      line = WriteReportWithStatistics(*Target, Rows, Options.Names, Notes);
    if (!line.empty() && Hooks.Log)
      Hooks.Log(line);
  }

  TRunFolders& Folders;
  const TRunHooks& Hooks;
  TRunStats& Stats;
  TRunOptions Options;
  std::vector<TRecordRow> Rows;
  TReportNotes Notes;
};

} // namespace

TRunResult RunFromWindow(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats,
                         const TWindowChoices& Choices, const std::string& ReportPath) {
  return TReportedRun(Folders, Hooks, Stats, Choices).Run(ReportPath);
}

} // namespace tagcarry
