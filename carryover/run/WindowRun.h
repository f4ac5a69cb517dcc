#pragma once

// The run a window starts: the plain carry-over, with the few choices its controls offer,
// and a report the window can show afterwards.

#include "carryover/run/RunCommand.h"

#include <string>

namespace tagcarry {

// What the window's controls ask of a run; the defaults are the plain run.
struct TWindowChoices {
  bool KeepLayout = false;
  std::string Language = "Russian";
  bool AcrossFiles = false;
  bool KeepGoing = false;
};

// Runs the carry-over as RunCarryOver does, with the choices. When ReportPath is not empty the
// run's HTML report is written there (also when a failure stopped the run, marked as
// stopped), its folder created when missing, and after "Finish!" the statistics line is
// logged through Hooks.Log. A report path inside the new or old folder is never written:
// the run goes on without a report and logs why after "Finish!". A failure that ends the run
// is raised after the report is written. Returns what RunCarryOver returns.
TRunResult RunFromWindow(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats,
                         const TWindowChoices& Choices, const std::string& ReportPath);

} // namespace tagcarry
