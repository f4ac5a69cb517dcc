// The file stream over POSIX descriptors.

#include "platform/Streams.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

std::string SystemErrorText(int ErrorNumber) {
  return std::strerror(ErrorNumber);
}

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
