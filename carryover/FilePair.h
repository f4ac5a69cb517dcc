#pragma once

// One XML file of the new version that has an old counterpart: read both, carry the old
// texts over, write the result.

#include "carryover/PairWork.h"

#include <string>

namespace tagcarry {

class TOldTable;
class TRunState;

// What a pair of the run needs to know: its paths in the three trees and the new file's size.
TPairJob PairJob(const TRunState& Run, const std::string& Folder, const std::string& BareName);

// The part of a pair that belongs to the run, in the run's order: logs the five lines (the
// last empty) and saves the result file, or raises the pair's failure after the lines that
// come before it.
void CommitPair(TRunState& Run, const TPairJob& Job, TPairOutcome Outcome);

// Folder is a folder of the new-version tree ending with "/", BareName a file in it. Both
// halves above, one after the other; Table is refilled from the old file. A failure while
// reading or writing ends the pair as ERunFileFailure.
void ProcessFilePair(TRunState& Run, TOldTable& Table, const std::string& Folder,
                     const std::string& BareName);

} // namespace tagcarry
