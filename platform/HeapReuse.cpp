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
#endif
}

} // namespace tagcarry
