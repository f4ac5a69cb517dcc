/*
 * Counts the entries listed in /proc/self/fd, giving 0 when it cannot be opened.
 */
#include "platform/OpenHandles.h"

#include <dirent.h>

namespace tagcarry {

int OpenHandleCount() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (::readdir(dir))
      ++count;
    ::closedir(dir);
  }
  return count;
}

} // namespace tagcarry
