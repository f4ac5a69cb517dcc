#include "platform/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace tagcarry {

void AdviseHugePages([[maybe_unused]] void* Block, [[maybe_unused]] std::size_t Size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(Block);
  const std::uintptr_t begin = (start + huge - 1) & ~(huge - 1);
  const std::uintptr_t end = (start + Size) & ~(huge - 1);
  // The advice is a wish: a system that declines it loads the same way, only slower.
  if (end > begin)
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace tagcarry
