#pragma once

// One XML file of the new version that has an old counterpart: read both, carry the old
// texts over, write the result.

#include <string>

namespace tagcarry {

class TOldTable;
class TRunState;

// Folder is a folder of the new-version tree ending with "/", BareName a file in it. Logs
// five lines (the last empty) and writes the result file; Table is refilled from the old
// file. A failure while reading or writing ends the pair as ERunFileFailure.
void ProcessFilePair(TRunState& Run, TOldTable& Table, const std::string& Folder,
                     const std::string& BareName);

} // namespace tagcarry
