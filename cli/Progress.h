#pragma once

// The progress line on a terminal: files done of the total and the current file. It is
// drawn on standard error only, and wiped before anything else is written there.

#include "carryover/run/RunCommand.h"

#include <chrono>
#include <iosfwd>
#include <string>

namespace tagcarry {

class TProgress {
public:
  // Disabled, it writes nothing at all.
  TProgress(std::ostream& Err, bool Enabled, int Total);

  void FileStarted(const std::string& Path);
  // Wipes the line, so that other output starts on a clean line.
  void Clear();

private:
  std::ostream& Err;
  bool Enabled;
  int Total;
  int Started = 0;
  bool Shown = false;
  std::chrono::steady_clock::time_point LastDrawn{};
};

// A path as the progress line shows it: whole up to 60 bytes, otherwise "..." and its
// last 60 bytes or a little fewer, cut where a UTF-8 character starts.
std::string ShownPath(const std::string& Path);

// The one-line summary of a finished run; copies kept out by another file are counted in it
// only when there are some. A dry run says what it would have done.
std::string SummaryLine(const TRunStats& Stats, double Seconds, bool DryRun = false);

} // namespace tagcarry
