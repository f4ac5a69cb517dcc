#include "platform/FreshMemory.h"

namespace tagcarry {

// Large pages need a privilege that ordinary accounts lack; blocks keep the usual pages.
void AdviseHugePages(void*, std::size_t) {}

// Pages come as they are first touched.
void MakePagesPresent(void*, std::size_t) {}

} // namespace tagcarry
