#include "platform/OpenHandles.h"

#include <windows.h>

namespace tagcarry {

// Counted by the system, never through a /proc of an emulation layer underneath.
int OpenHandleCount() {
  DWORD count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &count);
  return static_cast<int>(count);
}

} // namespace tagcarry
