#pragma once

// A word-level difference of two texts, for showing how a record's source text changed.

#include <string>
#include <string_view>
#include <vector>

namespace tagcarry {

struct TDiffPiece {
  enum TKind { Kept, Removed, Added } Kind;
  std::string Text; // words with the blanks that follow them
};

// Old turned into New, word by word (a word is a run of non-blank bytes with the blanks
// after it). Texts too long to compare word by word give one removal and one addition.
std::vector<TDiffPiece> WordDiff(std::string_view Old, std::string_view New);

} // namespace tagcarry
