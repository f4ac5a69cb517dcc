// A tree of folders nested hundreds deep: the work of a run must grow with the number of
// folders, not with its square or cube. Counted in system calls, which do not depend on the
// machine's speed or load.

#include "FaultRunFixture.h"

#include "cli/CommandLine.h"

#include <iostream>

namespace tagcarry {

namespace {

// The system calls of one run over a chain of Depth folders, each holding one small file.
long CallsForDepth(TScratch& Scratch, int Depth) {
  std::string folder = "deep" + std::to_string(Depth) + "/new";
  for (int i = 0; i < Depth; ++i) {
    folder += "/d";
    Scratch.Write(folder + "/f.txt", "x");
  }
  const std::string base = Scratch.Path("deep" + std::to_string(Depth));
  Scratch.Folder("deep" + std::to_string(Depth) + "/old");
  return CountSystemCalls([&] {
    return RunCommandLine({base + "/new", base + "/old", base + "/result"}, std::cout, std::cerr,
                          false);
  });
}

} // namespace

TEST(DeepTree, SystemCallsGrowInProportionToTheDepth) {
  TScratch scratch;
  const long shallow = CallsForDepth(scratch, 150);
  const long deep = CallsForDepth(scratch, 300);
  if (shallow < 0 || deep < 0)
    GTEST_SKIP() << "a child cannot be traced here";
  // Twice the folders: twice the calls, with room for the fixed cost of a run. A cost that
  // grows with the square would give four times.
  EXPECT_LT(static_cast<double>(deep) / static_cast<double>(shallow), 2.4)
      << shallow << " calls for 150 folders, " << deep << " for 300";
}

} // namespace tagcarry
