#pragma once

// The run command shared by the window and the command line: checks the three folders,
// creates the result folder and walks the new version into it.

#include "carryover/run/RunFailure.h"
#include "carryover/run/RunHooks.h"
#include "carryover/run/RunOptions.h"

#include <string>

namespace tagcarry {

enum class TRunResult {
  Finished, // the walk ran and "Finish!" was logged
  Refused,  // a check refused the run; only "Finish!" was logged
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
// run that does one pair at a time. Options are the translator's (carryover/run/RunOptions.h);
// a dry run neither creates the result folder nor refuses it for being missing.
TRunResult RunCarryOver(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats* Stats = nullptr,
                        int Jobs = 0, const TRunOptions& Options = TRunOptions());
// A failure that concerns one file arrives as ERunFileFailure (carryover/run/RunFailure.h),
// whose message is the failure's own and which names the file.

// The number of files a run of these folders will handle, for progress displays.
int CountRunFiles(const TRunFolders& Folders);

} // namespace tagcarry
