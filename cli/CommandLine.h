#pragma once

// The command-line front end of the run command, kept apart from main() so that tests can
// run it in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace tagcarry {

// Exit statuses of tagcarry.
enum TExitStatus : int {
  ExitFinished = 0, // the walk ran and ended with "Finish!"
  ExitFailed = 1,   // a failure ended the run
  ExitRefused = 2,  // a check refused the run
  ExitUsage = 64,   // wrong usage
};

// Runs tagcarry with Args (the arguments after the program's name). The log goes to Out;
// messages, progress (only when ErrIsTerminal) and the summary go to Err. Control bytes
// from files and names are shown as \xNN on Err, and on Out when OutIsTerminal; otherwise
// the log keeps every byte.
int RunCommandLine(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
                   bool ErrIsTerminal, bool OutIsTerminal = false);

} // namespace tagcarry
