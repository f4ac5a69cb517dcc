// The file stream's buffering and position, the same on every system; reading, writing
// out and sizing are the system's own (posix/ and win32/).

#include "platform/Streams.h"

#include <algorithm>

namespace tagcarry {

std::int64_t TFileStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0)
    return 0;
  Pending.append(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
  Pos += Count;
  if (Pending.size() >= WriteBufferSize)
    Flush();
  return Count;
}

std::int64_t TFileStream::Seek(std::int64_t Offset) {
  Flush();
  Pos = std::max<std::int64_t>(Offset, 0);
  return Pos;
}

std::int64_t TFileStream::Position() const {
  return Pos;
}

} // namespace tagcarry
