#pragma once

// Runs a built program as a user would: in a given folder, with its arguments passed as
// they are (no shell), standard input empty, standard output and error into files.

#include <string>
#include <vector>

namespace tagcarry {

// The program's exit status; -1 when it could not be started or did not exit normally.
int RunProgram(const std::string& Program, const std::vector<std::string>& Args,
               const std::string& Folder, const std::string& OutFile, const std::string& ErrFile);

} // namespace tagcarry
