#include "platform/FreshMemory.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <vector>
#endif

namespace tagcarry {

namespace {

#ifndef _WIN32
// Fresh memory of its own, released at the end; which of its pages are present.
class FreshPages : public testing::Test {
protected:
  static constexpr std::size_t Pages = 64;
  static constexpr std::size_t Page = 4096;

  void SetUp() override {
    Block = static_cast<char*>(
        ::mmap(nullptr, Pages * Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(Block, MAP_FAILED);
  }
  void TearDown() override { ::munmap(Block, Pages * Page); }

  std::size_t PresentCount() const {
    std::vector<unsigned char> present(Pages);
    EXPECT_EQ(::mincore(Block, Pages * Page, present.data()), 0);
    std::size_t count = 0;
    for (const unsigned char page : present)
      count += page & 1;
    return count;
  }

  char* Block = nullptr;
};

// A kernel before 5.14 declines to make pages present: the memory is the same, only slower
// to touch.
bool SystemMakesPagesPresent() {
#if defined(MADV_POPULATE_WRITE)
  void* probe = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  const bool made = probe != MAP_FAILED && ::madvise(probe, 4096, MADV_POPULATE_WRITE) == 0;
  if (probe != MAP_FAILED)
    ::munmap(probe, 4096);
  return made;
#else
  return false;
#endif
}

TEST_F(FreshPages, AreMadePresentWholeAndHoldZeros) {
  if (!SystemMakesPagesPresent())
    GTEST_SKIP() << "the system does not make pages present on request";
  MakePagesPresent(Block, Pages * Page);
  EXPECT_EQ(PresentCount(), Pages);
  for (std::size_t i = 0; i < Pages * Page; i += Page)
    EXPECT_EQ(Block[i], 0);
}

// Memory the heap gives again was used before: present at both ends, it is not walked again.
TEST_F(FreshPages, PresentAtBothEndsAreTakenAsUsedBefore) {
  Block[0] = 1;
  Block[Pages * Page - 1] = 2;
  MakePagesPresent(Block, Pages * Page);
  EXPECT_EQ(PresentCount(), 2u);
  EXPECT_EQ(Block[0], 1);
  EXPECT_EQ(Block[Pages * Page - 1], 2);
}
#endif

} // namespace

} // namespace tagcarry
