#pragma once

// One XML file of the new version and its old counterpart, from the walk to the result
// file, in three parts: Prepare on the walk's thread (what the pair needs to know), Work
// on any thread (reading both files, carrying the old texts over, writing the result into
// memory; it touches no shared state), and Commit on the run's thread in the walk's order
// (the log lines, the report's rows, the counts and the result file).

#include "carryover/report/RecordRow.h"
#include "carryover/run/ResultTree.h"
#include "carryover/run/RunOptions.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace tagcarry {

class TOldTable;
class TRunState;
class TWholeOldTable;

struct TPairJob {
  TFolderRef NewFolder; // the folder of the new-version tree
  TFolderRef OldFolder; // its counterpart in the old-version tree
  std::shared_ptr<const TResultFolder> ResultFolder;
  std::string BareName; // the file's name in each of them
  std::string Rel;      // the folder relative to the new-version folder
  std::string ResultPath;
  std::int64_t NewSize = 0;
  std::int64_t OldSize = 0; // 0 when the old counterpart is missing or cannot be told
  bool FollowLink = true;   // the new file may be opened through a final link (the walk met one)
  bool HasOld = true;       // false: the old tree has no counterpart, the file is merged alone
  const TRunOptions* Options = nullptr;  // the run's; none: the plain carry-over
  const TWholeOldTable* Whole = nullptr; // with --across-files: the whole old tree's records

  std::string NewPath() const { return NewFolder->PathOf(BareName); }
};

struct TPairOutcome {
  std::int32_t OldCount = 0;
  std::int32_t ChangedCount = 0;
  int Converted = 0;  // carried texts converted to UTF-8 for the new file
  int LeftAsIs = 0;   // UTF-8 texts carried into a new file that is not UTF-8, left as they were
  std::string Result; // the new document as written
  std::vector<TRecordRow> Rows; // the report's rows of the pair, when asked for
  // A failure while reading either file, as ERunFileFailure (or whatever else stopped the
  // work); the new file's own failure when both fail, as if the new file had been read first.
  std::exception_ptr ReadFailure;
  // A failure while writing the result into memory, as ERunFileFailure about ResultPath.
  std::exception_ptr WriteFailure;
  // The new file holds no root element (it is empty or blank): there is nothing to carry
  // over into, and it is copied as it is instead of being written.
  bool NoRoot = false;
};

struct TPairTask {
  // Prepare: the pair's folders in the three trees, held by the walk, the paths messages
  // name, and its files' sizes. FollowLink: the walk met a link at the new file, which may
  // then be opened through it. Without HasOld the new file is merged alone.
  static TPairTask Prepare(const TRunState& Run, const TFolderRef& NewFolder,
                           const TFolderRef& OldFolder,
                           std::shared_ptr<const TResultFolder> ResultFolder,
                           const std::string& BareName, bool FollowLink = true, bool HasOld = true);

  // Work: reads the pair, fills Table from the old file and keeps in Outcome the merged new
  // document's bytes (with keep-layout, the new file's bytes with the carried texts spliced
  // in) and the report's rows. The old document is released before the new one is read, so
  // that a pair holds at most one document at a time besides the table. Raises nothing:
  // failures are kept in Outcome for Commit.
  void Work(TOldTable& Table);

  // Commit: what the run does with the outcome, in the run's order. A new file without a root
  // element is copied as it is; a file without an old counterpart is logged and copied with
  // its rows reported as new (merged instead with --across-files); a merged pair logs the
  // five lines (the last empty) and saves the result file, or raises its failure after the
  // lines that come before it (with keep-going: logs and counts it, copying a file that could
  // not be read). The result file takes the place of whatever is at its path, never writing
  // through it.
  void Commit(TRunState& Run);

  TPairJob Job;
  TPairOutcome Outcome;

private:
  void CommitMerged(TRunState& Run);
  void CommitAlone(TRunState& Run);
};

} // namespace tagcarry
