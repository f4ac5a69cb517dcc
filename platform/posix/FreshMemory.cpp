#include "platform/FreshMemory.h"

#include <cstdint>
#include <sys/mman.h>

namespace tagcarry {

namespace {

// The whole units of Unit bytes inside a stretch, as [begin, end).
struct TInside {
  std::uintptr_t Begin, End;
};

TInside Inside(const void* Block, std::size_t Size, std::uintptr_t Unit) {
  const auto start = reinterpret_cast<std::uintptr_t>(Block);
  return {(start + Unit - 1) & ~(Unit - 1), (start + Size) & ~(Unit - 1)};
}

// Memory used before (the heap gives what was freed again) has its pages present already:
// walking them again would cost about as much as the faults it saves. Its first and last
// pages tell; a stretch that is fresh at either end is made present whole.
bool PresentAlready(std::uintptr_t Begin, std::uintptr_t End) {
  constexpr std::size_t Page = 4096;
  unsigned char first = 0, last = 0;
  return ::mincore(reinterpret_cast<void*>(Begin), Page, &first) == 0 && (first & 1) != 0 &&
         ::mincore(reinterpret_cast<void*>(End - Page), Page, &last) == 0 && (last & 1) != 0;
}

} // namespace

// Both are wishes: a system that declines them gives the same memory, only slower.

void AdviseHugePages([[maybe_unused]] void* Block, [[maybe_unused]] std::size_t Size) {
#if defined(MADV_HUGEPAGE)
  const TInside inside = Inside(Block, Size, std::uintptr_t(2) << 20);
  if (inside.End > inside.Begin)
    madvise(reinterpret_cast<void*>(inside.Begin), inside.End - inside.Begin, MADV_HUGEPAGE);
#endif
}

void MakePagesPresent([[maybe_unused]] void* Block, [[maybe_unused]] std::size_t Size) {
#if defined(MADV_POPULATE_WRITE)
  const TInside inside = Inside(Block, Size, 4096);
  if (inside.End > inside.Begin && !PresentAlready(inside.Begin, inside.End))
    madvise(reinterpret_cast<void*>(inside.Begin), inside.End - inside.Begin, MADV_POPULATE_WRITE);
#endif
}

} // namespace tagcarry
