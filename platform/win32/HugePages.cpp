#include "platform/HugePages.h"

namespace tagcarry {

// Large pages need a privilege that ordinary accounts lack; blocks keep the usual pages.
void AdviseHugePages(void*, std::size_t) {}

} // namespace tagcarry
