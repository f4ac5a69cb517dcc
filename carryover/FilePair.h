#pragma once

// One XML file of the new version that has an old counterpart: read both, carry the old
// texts over, write the result.

#include "carryover/PairWork.h"

#include <string>

namespace tagcarry {

class TOldTable;
class TRunState;

// What a pair of the run needs to know: its folders in the three trees, held by the walk,
// the paths messages name, and the new file's size. FollowLink: the walk met a link at the
// new file, which may then be opened through it.
TPairJob PairJob(const TRunState& Run, const TFolderRef& NewFolder, const TFolderRef& OldFolder,
                 std::shared_ptr<const TResultFolder> ResultFolder, const std::string& BareName,
                 bool FollowLink = true);

// The part of a pair that belongs to the run, in the run's order: logs the five lines (the
// last empty) and saves the result file, or raises the pair's failure after the lines that
// come before it. The result file takes the place of whatever is at its path, never
// writing through it. An outcome with NoRoot is the walk's to copy, not this.
void CommitPair(TRunState& Run, const TPairJob& Job, TPairOutcome Outcome);

// Folder is a folder of the new-version tree ending with "/", BareName a file in it. Both
// halves above, one after the other; Table is refilled from the old file. A failure while
// reading or writing ends the pair as ERunFileFailure.
void ProcessFilePair(TRunState& Run, TOldTable& Table, const std::string& Folder,
                     const std::string& BareName, bool FollowLink = true);

} // namespace tagcarry
