#pragma once

// How many file descriptors (handles on Windows) the test process holds open, to show that
// a failing call leaves none behind.

#include "platform/OpenHandles.h"

namespace tagcarry {

inline int OpenDescriptorCount() {
  return OpenHandleCount();
}

} // namespace tagcarry
