#pragma once

// How many file descriptors the test process holds open, to show that a failing call
// leaves none behind.

#include <dirent.h>

namespace tagcarry {

inline int OpenDescriptorCount() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (::readdir(dir))
      ++count;
    ::closedir(dir);
  }
  return count;
}

} // namespace tagcarry
