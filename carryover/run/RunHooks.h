#pragma once

// What a run is handed and hands back: its three folders, the front end's hooks, and the
// counts of what it did.

#include "carryover/report/RecordRow.h"

#include <functional>
#include <string>
#include <vector>

namespace tagcarry {

// The three folders of a run, as the user typed them.
struct TRunFolders {
  std::string NewDir;
  std::string OldDir;
  std::string ResultDir;
};

// The source folder a refusal names.
enum class TSourceFolder { New, Old };

// What a front end shows. Log receives every log line (an empty text is an empty line);
// ClearLog empties the log; ShowMessage is the plain message box of the refusals (the
// placement, a missing new or old folder); ShowWarning the warning dialog of "Cannot create
// directory", with the folder and the reason as Details. ShowMissingFolder, when set, tells
// of a missing new or old folder (named without its trailing delimiter) in the front end's
// own words, in place of ShowMessage. FileStarted, when set, is told of every file the walk
// is about to handle (for progress displays).
struct TRunHooks {
  std::function<void(const std::string& Line)> Log;
  std::function<void()> ClearLog;
  std::function<void(const std::string& Text)> ShowMessage;
  std::function<void(TSourceFolder Which, const std::string& Folder)> ShowMissingFolder;
  std::function<void(const std::string& Text, const std::string& Details)> ShowWarning;
  std::function<void(const std::string& Path)> FileStarted;
  // Hears each line that tells of a file or folder that could not be written or read, as it
  // is logged: a front end that keeps no log still tells every failure.
  std::function<void(const std::string& Line)> FailureLine;
  // With a report asked for (TRunOptions::Report): the report's rows, one per record of every
  // merged file and per gone old key, handed over a file at a time in the order of the log.
  std::function<void(std::vector<TRecordRow> Rows)> ReportRows;
  // With a report asked for: what befell File (relative to its version's folder) as a whole,
  // such as no partner or a failure; a later note on the same file replaces an earlier one.
  std::function<void(const std::string& File, const std::string& Note)> FileNoted;
};

// What a run did, for a front end's summary.
struct TRunStats {
  int FilesMerged = 0;      // XML files written with the old texts carried over
  int FilesCopied = 0;      // other files copied (a copy that found its target taken not counted;
                            // in a dry run, every copy the run would make)
  int FilesNotReplaced = 0; // copies not made: the result held another file there (logged)
  int ListsChanged = 0;     // the changed-list counts of all merged files together
  int Failures = 0;         // files and folders that could not be written or read (each logged)
};

} // namespace tagcarry
