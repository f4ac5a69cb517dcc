#pragma once

// Many small texts kept back to back in large blocks, for a table that holds them as long as
// it lives: one allocation per block instead of one per text.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tagcarry {

class TTextBlocks {
public:
  // Blocks of BlockSize bytes; a longer text gets a block of its own.
  explicit TTextBlocks(std::size_t ABlockSize) : BlockSize(ABlockSize) {}

  // A copy of Text, valid until Clear or the end of the blocks; an empty text takes no room.
  std::string_view Keep(std::string_view Text);
  // Forgets every text kept; one block stays for the texts that follow.
  void Clear();
  // The bytes of the texts kept.
  std::size_t Used() const { return FUsed; }

private:
  void StartBlock(std::size_t Size);

  const std::size_t BlockSize;
  std::vector<std::unique_ptr<char[]>> Blocks;
  std::size_t FirstSize = 0; // of the first block, the one Clear keeps
  char* Next = nullptr;      // the free room of the last block
  std::size_t Left = 0;
  std::size_t FUsed = 0;
};

} // namespace tagcarry
