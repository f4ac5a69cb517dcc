/*
 * Turns a segment's byte count into load progress calls, one per started block.
 */
#include "xml/detail/Cursor.h"

#include <algorithm>

namespace tagcarry::xmlread {

void TSegment::Report(std::int64_t Bytes, bool EmptyRead) const {
  const std::int64_t start = Cursor.Position(From);
  const std::int64_t end = Cursor.Position(Cursor.End);
  // Rounds up: BlockSize + 1 bytes give two calls, the second capped at end; zero bytes give none.
  const std::int64_t blocks = (Bytes + BlockSize - 1) / BlockSize;
  for (std::int64_t block = 1; block <= blocks; ++block)
    Document->DoLoadProgress(std::min(start + block * BlockSize, end), Cursor.StreamSize);
  if (EmptyRead)
    Document->DoLoadProgress(end, Cursor.StreamSize);
}

} // namespace tagcarry::xmlread
