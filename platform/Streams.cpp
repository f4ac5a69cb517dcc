/*
 * Supplies the read-to-end that streams inherit and a stream kept in one heap block. Data, Length,
 * Capacity and Pos describe that block: bytes below Length are content, and Pos may lie beyond
 * Length after a seek. Writing, resizing and loading go through Reserve before they touch new
 * bytes, so pointers and views into the memory given out earlier may no longer hold afterwards.
 */
#include "platform/Streams.h"

#include "platform/Exceptions.h"
#include "platform/FreshMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tagcarry {

std::string_view TStream::ReadRest(std::string& Storage) {
  constexpr std::size_t Chunk = 64 * 1024;
  std::size_t done = 0;
  for (;;) {
    Storage.resize(done + Chunk);
    const std::int64_t n = Read(Storage.data() + done, static_cast<std::int64_t>(Chunk));
    if (n <= 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  Storage.resize(done);
  return Storage;
}

// ---------------------------------------------------------------- TMemoryStream

TMemoryStream::~TMemoryStream() {
  std::free(Data);
}

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
  // After a seek past the end Length - Pos is negative and the clamp gives 0. With Length 10, Pos
  // 8 and Count 5 it gives 2. The inner max keeps the upper bound from falling below the lower
  // one, which std::clamp does not allow.
  const std::int64_t n =
      std::clamp<std::int64_t>(Length - Pos, 0, std::max<std::int64_t>(Count, 0));
  if (n > 0) {
    std::memcpy(Buffer, Data + Pos, static_cast<std::size_t>(n));
    Pos += n;
  }
  return n;
}

std::string_view TMemoryStream::ReadRest(std::string&) {
  const std::int64_t from = std::min(Pos, Length);
  Pos = std::max(Pos, Length);
  if (!Data)
    return {};
  return {Data + from, static_cast<std::size_t>(Length - from)};
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0)
    return 0;
  const std::int64_t end = Pos + Count;
  // Growing by at least half keeps many small writes from moving the block each time: at Capacity
  // 1000, an end of 1001 reserves 1500.
  if (end > Capacity)
    Reserve(std::max(end, Capacity + Capacity / 2));
  // Bytes skipped by a seek past the end read as zeros, never as stale memory.
  if (Pos > Length)
    std::memset(Data + Length, 0, static_cast<std::size_t>(Pos - Length));
  std::memcpy(Data + Pos, Buffer, static_cast<std::size_t>(Count));
  Pos = end;
  Length = std::max(Length, end);
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset) {
  Pos = std::max<std::int64_t>(Offset, 0);
  return Pos;
}

void TMemoryStream::Reserve(std::int64_t NeededCapacity) {
  if (NeededCapacity <= Capacity)
    return;
  const std::int64_t capacity = std::max<std::int64_t>(NeededCapacity, 256);
  // The result is kept apart from Data, so that when realloc fails the old block still belongs to
  // the stream and is freed with it.
  void* grown = std::realloc(Data, static_cast<std::size_t>(capacity));
  if (!grown)
    throw std::bad_alloc();
  Data = static_cast<char*>(grown);
  Capacity = capacity;
  if (static_cast<std::size_t>(capacity) >= HugePageWorthy)
    AdviseHugePages(Data, static_cast<std::size_t>(capacity));
}

void TMemoryStream::ExpectWrite(std::int64_t Count) {
  if (Count > 0) {
    Reserve(Pos + Count);
    PrepareUpTo(Pos + Count);
  }
}

// The bytes after the content up to End are about to be written: a big stretch of them
// has its pages made present in one go.
void TMemoryStream::PrepareUpTo(std::int64_t End) {
  // Compared as signed numbers: End can lie below Length when content is overwritten, and that
  // difference must not turn into a huge unsigned one.
  if (End - Length >= static_cast<std::int64_t>(PresentWorthy))
    MakePagesPresent(Data + Length, static_cast<std::size_t>(End - Length));
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  NewSize = std::max<std::int64_t>(NewSize, 0);
  Reserve(NewSize);
  PrepareUpTo(NewSize);
  Length = NewSize;
  Pos = std::min(Pos, Length);
}

void TMemoryStream::Clear() {
  std::free(Data);
  Data = nullptr;
  Length = Capacity = Pos = 0;
}

TOwnedBytes TMemoryStream::TakeMemory() {
  TOwnedBytes taken(Data);
  Data = nullptr;
  // Capacity has to drop along with Data, or the next Write would skip Reserve and copy to a null
  // pointer.
  Length = Capacity = Pos = 0;
  return taken;
}

void TMemoryStream::LoadFromStream(TStream& Source) {
  Source.Seek(0);
  const std::int64_t size = Source.Size();
  SetSize(size);
  std::int64_t done = 0;
  while (done < size) {
    const std::int64_t n = Source.Read(Data + done, size - done);
    if (n <= 0)
      break;
    done += n;
  }
  // A source that ends before the size it told leaves a tail that was not filled; this cuts it
  // off.
  SetSize(done);
  Pos = 0;
}

void TMemoryStream::FillFrom(std::int64_t Expected, const TBlockReader& Read) {
  Length = Pos = 0;
  Expected = std::max<std::int64_t>(Expected, 0);
  // One byte beyond what is expected, so that the end is seen without growing.
  Reserve(Expected + 1);
  PrepareUpTo(Expected);
  for (;;) {
    // With Expected 100 the first read has room for 101 bytes. If it gets 100, the next asks for
    // one byte and sees the end; if that byte arrives, reading goes on in blocks of 65536.
    const std::int64_t room = Length <= Expected ? Expected + 1 - Length : std::int64_t(1) << 16;
    Reserve(Length + room);
    const std::int64_t got = Read(Data + Length, room);
    if (got <= 0)
      break;
    Length += got;
  }
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, TFileMode::OpenReadShared);
  LoadFromStream(file);
}

} // namespace tagcarry
