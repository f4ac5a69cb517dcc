/*
 * Hands out copies of texts from blocks that are never resized, so earlier views stay valid while
 * new blocks are added.
 */
#include "carryover/carry/TextBlocks.h"

#include <algorithm>
#include <cstring>

namespace tagcarry {

void TTextBlocks::StartBlock(std::size_t Size) {
  // Left uninitialised: every byte handed out is written first.
  Blocks.push_back(std::unique_ptr<char[]>(new char[Size]));
  if (Blocks.size() == 1)
    FirstSize = Size;
  Next = Blocks.back().get();
  Left = Size;
}

std::string_view TTextBlocks::Keep(std::string_view Text) {
  if (Text.empty())
    return {};
  // What is left of the current block is given up when a new one starts.
  if (Text.size() > Left)
    StartBlock(std::max(BlockSize, Text.size()));
  char* at = Next;
  std::memcpy(at, Text.data(), Text.size());
  Next += Text.size();
  Left -= Text.size();
  FUsed += Text.size();
  return {at, Text.size()};
}

void TTextBlocks::Clear() {
  FUsed = 0;
  // Without a block, resize(1) would add a null one.
  if (Blocks.empty())
    return;
  Blocks.resize(1);
  Next = Blocks.front().get();
  Left = FirstSize;
}

} // namespace tagcarry
