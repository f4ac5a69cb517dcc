#pragma once

#include <cstddef>

namespace tagcarry {

// Blocks from this size on are worth backing with huge pages.
inline constexpr std::size_t HugePageWorthy = std::size_t(4) << 20;

// Asks the system to back the whole 2 MB stretches inside a large block with huge pages,
// where it has them: filling fresh memory then costs one page fault per 2 MB instead of
// one per 4 KB, and those faults are much of the time a big file takes to load. Does
// nothing where the system has no such pages, or declines.
void AdviseHugePages(void* Block, std::size_t Size);

} // namespace tagcarry
