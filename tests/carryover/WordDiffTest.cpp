#include "carryover/report/WordDiff.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// The pieces as "=kept -removed +added", one piece each.
std::string Written(const std::vector<TDiffPiece>& Pieces) {
  std::string text;
  for (const TDiffPiece& piece : Pieces)
    text += std::string(piece.Kind == TDiffPiece::Kept      ? "="
                        : piece.Kind == TDiffPiece::Removed ? "-"
                                                            : "+") +
            "[" + piece.Text + "]";
  return text;
}

} // namespace

TEST(WordDiffTest, MarksTheWordsThatChanged) {
  struct TCase {
    std::string Old, New, Expected;
  };
  for (const TCase& c : {
           TCase{"Iron sword", "Steel sword", "-[Iron ]+[Steel ]=[sword]"},
           TCase{"Kill five wolves", "Kill ten wolves now",
                 "=[Kill ]-[five ]+[ten ]=[wolves ]+[now]"},
           TCase{"same words", "same words", "=[same words]"},
           TCase{"", "new text", "+[new text]"},
           TCase{"old text", "", "-[old text]"},
           // Only the blanks after a word differ: the word is kept, as the new text has it.
           TCase{"one two", "one\r\ntwo", "=[one\r\ntwo]"},
       })
    EXPECT_EQ(Written(WordDiff(c.Old, c.New)), c.Expected) << c.Old << " -> " << c.New;
}

TEST(WordDiffTest, TextsTooLongToCompareAreReplacedWhole) {
  std::string many;
  for (int i = 0; i < 1100; ++i)
    many += "w" + std::to_string(i) + " ";
  EXPECT_EQ(Written(WordDiff(many, many + "x")), "-[" + many + "]+[" + many + "x]");
}

} // namespace tagcarry
