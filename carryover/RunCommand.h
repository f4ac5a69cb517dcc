#pragma once

// The run command shared by the window and the command line: checks the three folders,
// creates the result folder and walks the new version into it.

#include "carryover/RunFailure.h"
#include "carryover/RunOptions.h"

#include <functional>
#include <string>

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
};

enum class TRunResult {
  Finished, // the walk ran and "Finish!" was logged
  Refused,  // a check refused the run; only "Finish!" was logged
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

// What a front end says after a run that logged Failures files or folders that could not
// be written or read.
std::string FailureCountSentence(int Failures);

// The defaults below a current directory: the new, old and result folders.
TRunFolders DefaultRunFolders(const std::string& CurrentDir);

// Runs the carry-over. Adds the trailing delimiter ("/", on Windows "\") to each folder in
// place (the front end shows the changed texts), logs through Hooks and ends with "Finish!".
// A file or folder that cannot be written or read (a copy, a folder creation, a listing) is
// logged and counted in Stats, and the walk goes on; a front end tells of the count after
// "Finish!". A failure during the walk (unreadable or malformed file, failed save) is raised
// to the caller, and "Finish!" is not logged then; with Options.KeepGoing it is logged and
// counted in Stats like the others, and the walk goes on. The trailing delimiter is in place before
// ClearLog is called, and every check (the refusals, "Cannot create directory") comes after
// ClearLog. The hooks are used only during the call. Stats, when given, receives the run's
// counts as they grow, so that they are there also when a failure ended the run. Jobs is the
// number of file pairs worked on side by side (0: the machine's hardware threads); whatever
// it is, the log, the result tree, the counts and the failure that ends a run are those of a
// run that does one pair at a time. Options are the translator's (carryover/RunOptions.h);
// a dry run neither creates the result folder nor refuses it for being missing.
TRunResult RunCarryOver(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats* Stats = nullptr,
                        int Jobs = 0, const TRunOptions& Options = TRunOptions());
// A failure that concerns one file arrives as ERunFileFailure (carryover/RunFailure.h),
// whose message is the failure's own and which names the file.

// The number of files a run of these folders will handle, for progress displays.
int CountRunFiles(const TRunFolders& Folders);

} // namespace tagcarry
