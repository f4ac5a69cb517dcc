// Replays every input the fuzzers ever stopped on through the fuzz targets' own checks.
// tests/xml/regressions/<target>/ holds the fixed findings. Files directly in the folder are
// reproducers that the fuzz checks do not judge; the tests that use them name them.

#include "FuzzChecks.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

using TCheck = std::optional<std::string> (*)(std::string_view);

const struct {
  const char* Folder;
  TCheck Check;
} Targets[] = {
    {"document", CheckDocumentRoundTrip}, {"entity", CheckEntityPair}, {"filepair", CheckFilePair}};

// Replays every file below Root/<target>; gives how many were replayed.
int ReplayAll(const fs::path& Root) {
  int replayed = 0;
  for (const auto& target : Targets) {
    const fs::path folder = Root / target.Folder;
    if (!fs::is_directory(folder))
      continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string bytes = ReadBytes(entry.path().string());
      SCOPED_TRACE(entry.path().native());
      try {
        if (const auto broken = target.Check(bytes))
          ADD_FAILURE() << *broken;
      } catch (const std::exception& failure) {
        ADD_FAILURE() << "a failure that is not the library's own: " << failure.what();
      }
      ++replayed;
    }
  }
  return replayed;
}

} // namespace

TEST(RegressionReplay, EveryFixedFindingStaysFixed) {
  EXPECT_GT(ReplayAll(TAGCARRY_REGRESSIONS_DIR), 0);
}

// The inputs the fuzzers keep as their corpora hold the same checks; among them the
// keep-layout result of every file pair.
TEST(RegressionReplay, EveryCorpusInputHoldsTheChecks) {
  EXPECT_GT(ReplayAll(fs::path(TAGCARRY_SOURCE_DIR) / "fuzz" / "corpus"), 0);
}

} // namespace tagcarry
