#include "platform/HeapReuse.h"

#include "platform/FreshMemory.h"

#include <cstdlib>
#include <malloc.h>

namespace tagcarry {

namespace {

#if defined(__GLIBC__)
constexpr std::size_t MiB = std::size_t(1) << 20;

// The first stretch of the heap, made ready for huge pages before anything is in it: the
// small and middle-sized blocks of a pair (arena blocks under 4 MB, lists, buffers of a file
// of a few MB) come from there, and touching fresh memory 2 MB at a time instead of 4 KB at a
// time is what a pair of a few MB spends most on. Nothing of it is touched here, so none of it
// is held until used.
void ReadyHeapForHugePages() {
  constexpr std::size_t Stretch = 60 * MiB; // under the threshold of memory mapped on its own
  void* stretch = std::malloc(Stretch);
  if (!stretch)
    return;
  AdviseHugePages(stretch, Stretch);
  std::free(stretch);
}
#endif

} // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Large input copies come from the heap too, so their pages are reused as well.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(64 * MiB));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(256 * MiB));
  mallopt(M_TOP_PAD, static_cast<int>(16 * MiB));
  // One heap for all threads: what a worker freed is reused by the next pair whichever
  // thread takes it, instead of every worker keeping its own high-water mark.
  mallopt(M_ARENA_MAX, 1);
  ReadyHeapForHugePages();
#endif
}

} // namespace tagcarry
