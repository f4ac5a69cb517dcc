#pragma once

// Writes a whole mod in two versions: Root/new and Root/old, nested folders of text file
// pairs, a few text files that only the new version has, and other (non-text) files.

#include <cstdint>
#include <string>

namespace tagcarry {

struct TTreeOptions {
  std::uint64_t Seed = 1;
  int Pairs = 500;
  std::int64_t TotalBytes = 200ll * 1000 * 1000; // about, both versions' text files of new
  double Changed = 0.3;
  // Share of TotalBytes given to files that are not ".xml" text files.
  double OtherShare = 0.06;
};

struct TTreeCounts {
  int Pairs = 0;
  int NewOnlyTexts = 0;
  int OtherFiles = 0;
  std::int64_t NewBytes = 0;
  std::int64_t OldBytes = 0;
  std::int64_t NewRecords = 0;
  std::int64_t ChangedRecords = 0;
};

TTreeCounts WriteModTree(const TTreeOptions& Options, const std::string& Root);

} // namespace tagcarry
