#pragma once

// Skips a test on the systems it does not apply to, with the reason in the test's output.
// SKIP_ON_WINDOWS: the test needs what only POSIX systems offer (symbolic links that any
// user may make, named pipes, permission bits, fork). SKIP_UNLESS_WINDOWS: the test checks
// what only Windows does (names that ignore letter case, the console). Such tests still
// compile everywhere.

#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#define SKIP_ON_WINDOWS(Reason) GTEST_SKIP() << "POSIX only: " << (Reason)
#define SKIP_UNLESS_WINDOWS(Reason) static_cast<void>(0)
// Never called: every test that makes a named pipe is skipped on Windows.
inline int mkfifo(const char*, int) {
  return -1;
}
#else
#define SKIP_ON_WINDOWS(Reason) static_cast<void>(0)
#define SKIP_UNLESS_WINDOWS(Reason) GTEST_SKIP() << "Windows only: " << (Reason)
#endif

namespace tagcarry {

// The error codes of Windows that the tests expect, by name.
enum TWindowsError : int {
  WinFileNotFound = 2,
  WinPathNotFound = 3,
  WinAccessDenied = 5,
  WinAlreadyExists = 183,
};

// The system's words for a failure: the POSIX text, or on Windows the system's own text for
// the error code (its wording differs between Windows and Wine, and with the language).
inline std::string SystemReason([[maybe_unused]] const char* Posix,
                                [[maybe_unused]] int WindowsError) {
#ifdef _WIN32
  return SystemErrorText(WindowsError);
#else
  return Posix;
#endif
}

} // namespace tagcarry
