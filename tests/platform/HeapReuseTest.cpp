#include "platform/HeapReuse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tagcarry {

namespace {

// The sanitizers bring heaps of their own, which the C library's settings do not reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Whether the system gives huge pages to memory that asks for them.
bool HugePagesOnRequest() {
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  std::getline(setting, text);
  return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
}

// The "THPeligible" line of the mapping that holds Address, or -1 when none tells.
int HugePageEligible(const void* Address) {
  const auto at = reinterpret_cast<std::uintptr_t>(Address);
  std::ifstream maps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(maps, line)) {
    std::uintptr_t begin = 0, end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> begin >> dash >> end && dash == '-') {
      inside = begin <= at && at < end;
      continue;
    }
    if (inside && line.rfind("THPeligible:", 0) == 0)
      return std::stoi(line.substr(12));
  }
  return -1;
}

// A block of a few MB, the size of a pair's lists and buffers, taken from the heap after
// start-up may be backed by huge pages.
TEST(HeapReuse, MiddleSizedBlocksMayBeBackedByHugePages) {
  if (!HugePagesOnRequest())
    GTEST_SKIP() << "the system gives no huge pages on request";
  KeepFreedMemoryForReuse();
  // Past the first 2 MB of the block: the heap's stretch may start anywhere inside a huge
  // page, and only the whole ones inside it can be huge.
  void* block = std::malloc(std::size_t(8) << 20);
  ASSERT_NE(block, nullptr);
  const int eligible = HugePageEligible(static_cast<char*>(block) + (std::size_t(4) << 20));
  std::free(block);
  EXPECT_EQ(eligible, 1);
}
#endif

} // namespace

} // namespace tagcarry
