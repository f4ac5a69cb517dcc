#pragma once

// The folders of the current run, set by the run command before its walk and read by the
// walk and the file pairs. They keep their values between runs.

#include <cstdint>
#include <string>

namespace tagcarry {

// The result folder, ending with "/".
extern std::string ResultRoot;
// The length in bytes of the new-version folder path, its trailing "/" included.
extern std::int32_t NewRootLength;
// The old-version folder, ending with "/".
extern std::string OldRoot;

// A folder of the new-version tree relative to the new-version folder: empty for the top
// folder, otherwise ending with "/".
std::string RelativeFolder(const std::string& Folder);

} // namespace tagcarry
