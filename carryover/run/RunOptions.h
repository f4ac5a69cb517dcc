#pragma once

// What the translator's options ask of a run. With the defaults a run is the plain
// carry-over: Russian texts, every merged file written anew, no report.

#include "carryover/carry/CharsetConversion.h"
#include "carryover/report/TextForPeople.h"

#include <optional>
#include <string>

namespace tagcarry {

// The element names a record is read by.
struct TRecordNames {
  std::string Text = "Russian";   // the carried language
  std::string Source = "English"; // the language the texts are translated from
};

struct TRunOptions {
  TRecordNames Names;
  // Write each merged file as the new file's own bytes with only the carried texts replaced.
  bool KeepLayout = false;
  // Do everything but write: no result folder, no result files, no copies.
  bool DryRun = false;
  // A copy whose path in the result already holds a file with other bytes takes its place;
  // without, that file is kept and told.
  bool Replace = false;
  // Make the report: its rows and its notes on whole files are handed to the run's hooks
  // (TRunHooks::ReportRows and FileNoted).
  bool Report = false;
  // A file pair that fails is logged and counted, its new file copied as it is, and the walk
  // goes on; without it the first failure ends the run.
  bool KeepGoing = false;
  // A key that is not in its paired old file (or whose file has no old counterpart) takes
  // its text from any other old file; files without an old counterpart are then merged.
  bool AcrossFiles = false;
  // How the report reads the texts; none: by each file's own bytes.
  std::optional<TCharset> ReportCharset;
  // The charset of the old files' single-byte texts carried into UTF-8 files; none: told
  // from each text.
  std::optional<TByteCharset> OldCharset;
};

} // namespace tagcarry
