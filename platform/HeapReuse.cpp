#include "platform/HeapReuse.h"

#include <malloc.h>

namespace tagcarry {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  constexpr int MiB = 1024 * 1024;
  // Large input copies come from the heap too, so their pages are reused as well.
  mallopt(M_MMAP_THRESHOLD, 64 * MiB);
  mallopt(M_TRIM_THRESHOLD, 256 * MiB);
  mallopt(M_TOP_PAD, 16 * MiB);
  // One heap for all threads: what a worker freed is reused by the next pair whichever
  // thread takes it, instead of every worker keeping its own high-water mark.
  mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace tagcarry
