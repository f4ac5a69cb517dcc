#pragma once

// Getting fresh memory ready before it is filled. Touching a page of fresh memory for the
// first time costs a page fault, and for a big document those faults are much of what a
// load costs: these let the system do the work in bulk.

#include <cstddef>

namespace tagcarry {

// Stretches from this size on are worth making present in one call.
inline constexpr std::size_t PresentWorthy = std::size_t(64) << 10;
// Blocks from this size on are worth backing with huge pages.
inline constexpr std::size_t HugePageWorthy = std::size_t(4) << 20;

// Asks the system to back the whole 2 MB stretches inside a large block with huge pages,
// where it has them: one page fault then fills 2 MB instead of 4 KB. Does nothing where the
// system has no such pages, or declines.
void AdviseHugePages(void* Block, std::size_t Size);

// Makes the whole pages inside a stretch about to be written present at once, in one call
// instead of one fault each. Does nothing where the system cannot, or declines.
void MakePagesPresent(void* Block, std::size_t Size);

} // namespace tagcarry
