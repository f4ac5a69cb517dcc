#pragma once

// The run command shared by the window and the command line: checks the three folders,
// creates the result folder and walks the new version into it.

#include <functional>
#include <string>

// The three folders of a run, as the user typed them.
struct TRunFolders {
  std::string NewDir;
  std::string OldDir;
  std::string ResultDir;
};

// What a front end shows. Log receives every log line (an empty text is an empty line);
// ClearLog empties the log; ShowMessage is the plain message box of the placement refusal;
// ShowWarning the warning dialog of "Cannot create directory". FileStarted, when set, is
// told of every file the walk is about to handle (for progress displays).
struct TRunHooks {
  std::function<void(const std::string& Line)> Log;
  std::function<void()> ClearLog;
  std::function<void(const std::string& Text)> ShowMessage;
  std::function<void(const std::string& Text)> ShowWarning;
  std::function<void(const std::string& Path)> FileStarted;
};

enum class TRunResult {
  Finished, // the walk ran and "Finish!" was logged
  Refused,  // a check refused the run; only "Finish!" was logged
};

// The defaults below a current directory: the new, old and result folders.
TRunFolders DefaultRunFolders(const std::string& CurrentDir);

// Runs the carry-over. Adds the trailing "/" to each folder in place (the front end shows
// the changed texts), logs through Hooks and ends with "Finish!". A failure during the walk
// (unreadable or malformed file, failed save) is raised to the caller, and "Finish!" is not
// logged then.
TRunResult RunCarryOver(TRunFolders& Folders, const TRunHooks& Hooks);
