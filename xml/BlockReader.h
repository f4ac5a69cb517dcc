#pragma once

// Reads a stream in blocks of 1025 bytes for the XML readers. The block size is visible to
// users: a reader that was given a document reports load progress once per block, and every
// reader gives back what it read ahead by seeking to the byte after the last one it used.

#include "xml/XmlDocument.h"

#include <cstdint>

namespace tagcarry {

class TBlockReader {
public:
  static constexpr std::int64_t BlockSize = 1025;

  // Starts at the stream's current position; Document (may be none) hears of every block.
  TBlockReader(TStream& AStream, TXmlDocument* ADocument)
      : Stream(AStream), Document(ADocument), NextStart(AStream.Position()) {}
  TBlockReader(const TBlockReader&) = delete;
  TBlockReader& operator=(const TBlockReader&) = delete;

  // True while bytes are left: reads the next block when the current one is used up, and
  // false once a read gave none. No read follows a read that gave none.
  bool More() {
    if (Cur < End)
      return true;
    if (AtEnd)
      return false;
    const std::int64_t count = Stream.ReadBlock(Data, Buffer, BlockSize);
    if (Document)
      Document->DoLoadProgress(Stream.Position(), Stream.Size());
    BlockStart = NextStart;
    NextStart += count;
    Cur = Data;
    End = Data + count;
    AtEnd = count == 0;
    return !AtEnd;
  }

  // The stream position of the byte Cur points at (the byte after the last one used).
  std::int64_t Position() const { return PositionOf(Cur); }
  std::int64_t PositionOf(const char* Byte) const { return BlockStart + (Byte - Data); }

  TStream& Stream;
  // The unused bytes of the current block.
  const char* Cur = nullptr;
  const char* End = nullptr;

private:
  TXmlDocument* Document;
  const char* Data = nullptr;
  std::int64_t BlockStart = 0;
  std::int64_t NextStart;
  bool AtEnd = false;
  char Buffer[BlockSize];
};

} // namespace tagcarry
