#pragma once

// The part of a file pair that touches no shared state and writes nothing: reading both
// files, building the old-text table, merging and writing the result into memory. It can
// run on any thread; what it finds is handed back for the run to log and save in order.

#include "carryover/RecordRow.h"
#include "carryover/RunOptions.h"
#include "platform/FileSystem.h"
#include "platform/Streams.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tagcarry {

class TOldTable;
class TWholeOldTable;

// A folder of the result tree, made in the walk's order: Folder is set by the step that
// makes it, before any later step of the walk looks inside it.
struct TResultFolder {
  std::string Path; // the result folder's path plus the folder's, ending with "/"
  TFolderRef Folder;
  // Why nothing is made or written in it, told once for the folder (a link stands at its
  // place, or above it); empty when it is written.
  std::string Blocked;
};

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
  int Converted = 0; // carried texts converted to UTF-8 for the new file
  int LeftAsIs = 0;  // UTF-8 texts carried into a new file that is not UTF-8, left as they were
  std::unique_ptr<TMemoryStream> Result; // the new document as written
  std::vector<TRecordRow> Rows;          // the report's rows of the pair, when asked for
  // A failure while reading either file, as ERunFileFailure; the new file's own failure
  // when both fail, as if the new file had been read first.
  std::exception_ptr ReadFailure;
  // A failure while writing the result into memory, as ERunFileFailure about ResultPath.
  std::exception_ptr WriteFailure;
  // The new file holds no root element (it is empty or blank): there is nothing to carry
  // over into, and it is copied as it is instead of being written.
  bool NoRoot = false;
};

// Reads the pair, fills Table from the old file and gives the merged new document's bytes
// (with keep-layout, the new file's bytes with the carried texts spliced in) and the
// report's rows.
// The old document is released before the new one is read, so that a pair holds at most
// one document at a time besides the table; failures come back in the outcome.
// A job without an old file merges the new one with an empty table.
TPairOutcome WorkOnPair(const TPairJob& Job, TOldTable& Table);

// The report's rows of an old file Name of Folder that has no new counterpart: one gone row
// per key, named File. Raises ERunFileFailure when the file cannot be read.
std::vector<TRecordRow> GoneFileRows(const TFolder& Folder, const std::string& Name,
                                     const std::string& File, const TRunOptions& Options);

// Where the byte at Offset of Bytes lies, as "line:column", both counted from 1 and the
// column in bytes; empty for an offset outside the bytes.
std::string LineAndColumn(std::string_view Bytes, std::int64_t Offset);

} // namespace tagcarry
