/*
 * Holds what the steps of one run share: its roots, options, counts and hooks, through which they
 * log lines, count failures and hand over report data. A hook left unset is skipped. The write
 * guard is empty until RunCarryOver makes it, after the placement checks and before the walk;
 * until then both guard calls do nothing.
 */
#include "carryover/run/RunState.h"

#include <algorithm>
#include <utility>

namespace tagcarry {

// NewDir must already end with its delimiter, because its length is what RelativeFolder cuts off.
TRunState::TRunState(const TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats, int Jobs,
                     TRunOptions Options)
    : ResultRoot(Folders.ResultDir),
      NewRootLength(static_cast<std::int32_t>(Folders.NewDir.size())), OldRoot(Folders.OldDir),
      Jobs(std::max(Jobs, 1)), Stats(Stats), Options(std::move(Options)), Hooks(Hooks) {}

// Cuts by length without comparing, so Folder must begin with the new root: with "/m/new/" (7
// bytes), "/m/new/res/" gives "res/" and the root itself gives an empty text.
std::string TRunState::RelativeFolder(const std::string& Folder) const {
  const auto skip = static_cast<std::size_t>(NewRootLength);
  return Folder.size() > skip ? Folder.substr(skip) : std::string();
}

void TRunState::LogLine(const std::string& Line) const {
  if (Hooks.Log)
    Hooks.Log(Line);
}

void TRunState::ReportFileStarted(const std::string& Path) const {
  if (Hooks.FileStarted)
    Hooks.FileStarted(Path);
}

void TRunState::ReportFailure(TFileAction Action, const std::string& Path,
                              const std::string& Reason) const {
  const char* what =
      Action == TFileAction::Reading ? "Не удалось прочитать: " : "Не удалось записать: ";
  const std::string line = what + Path + " (" + Reason + ")";
  LogLine(line);
  if (Hooks.FailureLine)
    Hooks.FailureLine(line);
  ++Stats.Failures;
}

void TRunState::ReportFileFailure(const ERunFileFailure& Failure, const std::string& File) const {
  const char* what =
      Failure.Action() == TFileAction::Reading ? "Не удалось прочитать: " : "Не удалось записать: ";
  LogLine(what + Failure.Where() + ": " + Failure.message());
  ++Stats.Failures;
  // The note is keyed by File, the relative path, while its text keeps Where(), such as
  // "a.xml:3:7".
  NoteFile(File, "failed: " + Failure.Where() + ": " + Failure.message());
}

void TRunState::NoteFile(const std::string& File, const std::string& Note) const {
  // Without Options.Report the note is dropped even when the hook is set.
  if (Options.Report && Hooks.FileNoted)
    Hooks.FileNoted(File, Note);
}

void TRunState::AddReportRows(std::vector<TRecordRow> Rows) const {
  if (Options.Report && Hooks.ReportRows)
    Hooks.ReportRows(std::move(Rows));
}

void TRunState::GuardResultTarget(const TFolder& Folder, const std::string& Path) const {
  if (Guard)
    Guard->CheckFile(Folder, Path);
}

void TRunState::GuardResultFolder(const TFolder& Folder, const std::string& Shown,
                                  const TFolder& NewCounterpart,
                                  const TFolder& OldCounterpart) const {
  if (Guard)
    Guard->CheckFolder(Folder, Shown, {&NewCounterpart, &OldCounterpart});
}

} // namespace tagcarry
