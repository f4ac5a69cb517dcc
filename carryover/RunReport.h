#pragma once

// Where the walk and the file pairs report to: the hooks of the front end that started the
// run, and the counters of the run's summary.

#include "carryover/RunCommand.h"

namespace tagcarry {

// Appends one line to the front end's log (an empty text is an empty line).
void LogLine(const std::string& Line);
// Tells the front end which file the walk is about to handle.
void ReportFileStarted(const std::string& Path);

// The counters of the run in progress (or of the last one).
extern TRunStats RunStats;

// Installs a front end's hooks for as long as it lives, then puts the earlier ones back.
class TScopedRunHooks {
public:
  explicit TScopedRunHooks(const TRunHooks& Hooks);
  TScopedRunHooks(const TScopedRunHooks&) = delete;
  TScopedRunHooks& operator=(const TScopedRunHooks&) = delete;
  ~TScopedRunHooks();

private:
  const TRunHooks* Earlier;
};

} // namespace tagcarry
