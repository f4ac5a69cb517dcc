#pragma once

// The folder walk: mirrors the new-version tree into the result folder, merging each
// ".xml" file that has an old counterpart and copying every other file.

#include <string>

namespace tagcarry {

class TRunState;

// Walks Folder of the new-version tree (a "/" is added when missing). Folders and copies
// that cannot be made are passed over; a failed file pair ends the walk.
void WalkFolder(TRunState& Run, const std::string& Folder);

// The number of files a walk of Folder into ResultFolder will handle, found the way the
// walk finds them (for progress displays).
int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder);

} // namespace tagcarry
