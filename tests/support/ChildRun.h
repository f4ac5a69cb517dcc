#pragma once

// Running a piece of a test in a child process (POSIX only). A child can be given resource
// limits, other credentials or a time limit without touching the test program itself, and
// a crash or hang in it is an outcome the test can see instead of the end of the test
// program.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tagcarry {

// What a child run did: its exit status, or the signal that ended it, or that it overran
// its time and was killed; and what it wrote to standard output and standard error.
struct TChildOutcome {
  bool TimedOut = false;
  int ExitStatus = -1; // when it exited
  int Signal = 0;      // when a signal ended it
  std::string Out;
  std::string Err;

  // Standard output split into lines (the log, one line each).
  std::vector<std::string> OutLines() const;
  // The last line of standard error, without its "\n".
  std::string LastErrLine() const;
};

// Runs Body in a child process, with standard output and standard error captured; the
// child exits with Body's result (126 when Body throws, the exception's text on standard
// error). A child still running after Limit is killed.
TChildOutcome RunInChild(const std::function<int()>& Body,
                         std::chrono::seconds Limit = std::chrono::seconds(60));

} // namespace tagcarry
