#include "platform/Streams.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace {
constexpr std::size_t WriteBufferSize = 64 * 1024;
}

std::string SystemErrorText(int ErrorNumber) {
  return std::strerror(ErrorNumber);
}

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
  void* grown = std::realloc(Data, static_cast<std::size_t>(capacity));
  if (!grown)
    throw std::bad_alloc();
  Data = static_cast<char*>(grown);
  Capacity = capacity;
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  NewSize = std::max<std::int64_t>(NewSize, 0);
  Reserve(NewSize);
  Length = NewSize;
  Pos = std::min(Pos, Length);
}

void TMemoryStream::Clear() {
  std::free(Data);
  Data = nullptr;
  Length = Capacity = Pos = 0;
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
  SetSize(done);
  Pos = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, TFileMode::OpenReadShared);
  LoadFromStream(file);
}

// ---------------------------------------------------------------- TFileStream

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : Name(FileName) {
  int flags = O_CLOEXEC;
  switch (Mode) {
  case TFileMode::OpenReadShared:
    flags |= O_RDONLY;
    break;
  case TFileMode::OpenWrite:
    flags |= O_WRONLY;
    break;
  case TFileMode::Create:
    flags |= O_RDWR | O_CREAT | O_TRUNC;
    break;
  }
  Handle = ::open(FileName.c_str(), flags, 0666);
  if (Handle < 0) {
    const int error = errno;
    const char* form = Mode == TFileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
    const std::string message = form + FileName + "\". " + SystemErrorText(error);
    if (Mode == TFileMode::Create)
      throw EFCreateError(message);
    throw EFOpenError(message);
  }
}

TFileStream::~TFileStream() {
  if (Handle < 0)
    return;
  try {
    Flush();
  } catch (...) {
    // A destructor cannot report; callers that care call Close() first.
  }
  ::close(Handle);
}

template <class TError> void TFileStream::Fail(const char* What, int ErrorNumber) const {
  throw TError(std::string(What) + " \"" + Name + "\". " + SystemErrorText(ErrorNumber));
}

void TFileStream::Flush() {
  std::size_t done = 0;
  while (done < Pending.size()) {
    const ssize_t n =
        ::pwrite(Handle, Pending.data() + done, Pending.size() - done,
                 static_cast<off_t>(Pos - static_cast<std::int64_t>(Pending.size() - done)));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      Pending.clear();
      Fail<EWriteError>("Cannot write file", error);
    }
    done += static_cast<std::size_t>(n);
  }
  Pending.clear();
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  Flush();
  std::int64_t done = 0;
  char* out = static_cast<char*>(Buffer);
  while (done < Count) {
    const ssize_t n = ::pread(Handle, out + done, static_cast<std::size_t>(Count - done),
                              static_cast<off_t>(Pos));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Fail<EReadError>("Cannot read file", errno);
    if (n == 0)
      break;
    done += n;
    Pos += n;
  }
  return done;
}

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

std::int64_t TFileStream::Size() const {
  struct stat info {};
  if (::fstat(Handle, &info) != 0)
    return 0;
  return std::max<std::int64_t>(info.st_size, Pos);
}

void TFileStream::SetSize(std::int64_t NewSize) {
  Flush();
  if (::ftruncate(Handle, static_cast<off_t>(std::max<std::int64_t>(NewSize, 0))) != 0)
    Fail<EWriteError>("Cannot write file", errno);
}

void TFileStream::Close() {
  if (Handle < 0)
    return;
  try {
    Flush();
  } catch (...) {
    ::close(Handle);
    Handle = -1;
    throw;
  }
  const int result = ::close(Handle);
  Handle = -1;
  if (result != 0)
    Fail<EWriteError>("Cannot write file", errno);
}

} // namespace tagcarry
