#pragma once

// One run's state, owned by the run command and handed down to the walk and the file
// pairs: the folders of the run, the front end's hooks, the write guard and the counters.
// What belongs to one file pair alone (its old-text table, its count of changed lists) is
// not kept here, so that pairs can be worked on side by side.

#include "carryover/run/RunFailure.h"
#include "carryover/run/RunHooks.h"
#include "carryover/run/RunOptions.h"
#include "carryover/run/WriteGuard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tagcarry {

class TWholeOldTable;

class TRunState {
public:
  // Folders end with "/". The hooks and Stats must outlive the state. Jobs: the number of
  // file pairs worked on side by side (at least 1).
  TRunState(const TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats, int Jobs = 1,
            TRunOptions Options = {});
  TRunState(const TRunState&) = delete;
  TRunState& operator=(const TRunState&) = delete;

  // The result folder, ending with "/".
  const std::string ResultRoot;
  // The length in bytes of the new-version folder path, its trailing "/" included.
  const std::int32_t NewRootLength;
  // The old-version folder, ending with "/".
  const std::string OldRoot;
  // How many file pairs are worked on side by side.
  const int Jobs;

  // A folder of the new-version tree relative to the new-version folder: empty for the
  // top folder, otherwise ending with "/".
  std::string RelativeFolder(const std::string& Folder) const;

  // Appends one line to the front end's log (an empty text is an empty line).
  void LogLine(const std::string& Line) const;
  // Tells the front end which file the walk is about to handle.
  void ReportFileStarted(const std::string& Path) const;

  // Logs a file or folder that could not be written (or read), with the system's reason,
  // and counts it; the run goes on.
  void ReportFailure(TFileAction Action, const std::string& Path, const std::string& Reason) const;
  // Logs the failure a file met, with its place and message, counts it, and notes it in the
  // report against File (relative to the version's folder); the run goes on.
  void ReportFileFailure(const ERunFileFailure& Failure, const std::string& File) const;
  // Notes in the report, when one is made, what befell File as a whole.
  void NoteFile(const std::string& File, const std::string& Note) const;
  // Hands a file's rows to the report, when one is made.
  void AddReportRows(std::vector<TRecordRow> Rows) const;

  // Keeps writes out of the two source folders from the moment it is set; raises
  // ERunFileFailure (writing Path) for a result file whose folder, Folder, leads into them.
  // Without a guard every path is allowed.
  void GuardResultTarget(const TFolder& Folder, const std::string& Path) const;
  // The same for a result folder about to be filled (Shown: its path in messages), which
  // must also not be one of its counterparts in the sources (see TWriteGuard::CheckFolder).
  void GuardResultFolder(const TFolder& Folder, const std::string& Shown,
                         const TFolder& NewCounterpart, const TFolder& OldCounterpart) const;
  std::optional<TWriteGuard> Guard;

  // The counters of the run's summary.
  TRunStats& Stats;
  // What the translator's options ask of the run.
  const TRunOptions Options;
  // With --across-files, the whole old tree's records, while the walk lasts.
  const TWholeOldTable* WholeOld = nullptr;

private:
  const TRunHooks& Hooks;
};

} // namespace tagcarry
