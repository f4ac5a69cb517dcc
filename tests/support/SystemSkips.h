#pragma once

// Skips a test on the systems it does not apply to, with the reason in the test's output.
// SKIP_ON_WINDOWS: the test needs what only POSIX systems offer (symbolic links that any
// user may make, named pipes, permission bits, fork). SKIP_UNLESS_WINDOWS: the test checks
// what only Windows does (names that ignore letter case, the console). Such tests still
// compile everywhere.

#include <gtest/gtest.h>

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
