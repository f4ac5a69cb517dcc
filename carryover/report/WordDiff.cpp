#include "carryover/report/WordDiff.h"

#include <cstdint>

namespace tagcarry {

namespace {

// The comparison table grows with the product of the word counts; beyond this the texts
// are shown as replaced whole.
constexpr std::size_t MaxCells = 1 << 20;

bool IsBlank(char Byte) {
  return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\n';
}

std::vector<std::string_view> Words(std::string_view Text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = start;
    while (end < Text.size() && !IsBlank(Text[end]))
      ++end;
    while (end < Text.size() && IsBlank(Text[end]))
      ++end;
    words.push_back(Text.substr(start, end - start));
    start = end;
  }
  return words;
}

// Words compare without the blanks after them, so a changed line break alone is no change.
std::string_view Bare(std::string_view Word) {
  while (!Word.empty() && IsBlank(Word.back()))
    Word.remove_suffix(1);
  return Word;
}

void Append(std::vector<TDiffPiece>& Pieces, TDiffPiece::TKind Kind, std::string_view Text) {
  if (Text.empty())
    return;
  if (!Pieces.empty() && Pieces.back().Kind == Kind)
    Pieces.back().Text += Text;
  else
    Pieces.push_back({Kind, std::string(Text)});
}

} // namespace

std::vector<TDiffPiece> WordDiff(std::string_view Old, std::string_view New) {
  const std::vector<std::string_view> a = Words(Old), b = Words(New);
  std::vector<TDiffPiece> pieces;
  if ((a.size() + 1) * (b.size() + 1) > MaxCells) {
    Append(pieces, TDiffPiece::Removed, Old);
    Append(pieces, TDiffPiece::Added, New);
    return pieces;
  }
  // Common[i][j]: the longest common word sequence of a[i..] and b[j..].
  const std::size_t width = b.size() + 1;
  std::vector<std::uint32_t> common((a.size() + 1) * width, 0);
  for (std::size_t i = a.size(); i-- > 0;)
    for (std::size_t j = b.size(); j-- > 0;)
      common[i * width + j] = Bare(a[i]) == Bare(b[j]) ? common[(i + 1) * width + j + 1] + 1
                                                       : std::max(common[(i + 1) * width + j],
                                                                  common[i * width + j + 1]);
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && Bare(a[i]) == Bare(b[j])) {
      Append(pieces, TDiffPiece::Kept, b[j]);
      ++i, ++j;
    } else if (i < a.size() &&
               (j == b.size() || common[(i + 1) * width + j] >= common[i * width + j + 1])) {
      Append(pieces, TDiffPiece::Removed, a[i++]);
    } else {
      Append(pieces, TDiffPiece::Added, b[j++]);
    }
  }
  return pieces;
}

} // namespace tagcarry
