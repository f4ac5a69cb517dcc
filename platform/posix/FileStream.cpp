// The calls on an open file over POSIX descriptors.

#include "platform/FileCalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

std::string SystemErrorText(int ErrorNumber) {
  return std::strerror(ErrorNumber);
}

TSystemHandle OpenSystemFile(const std::string& FileName, TFileMode Mode, int& Error) {
  // Keeps the descriptor from being inherited by a program started through exec.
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
  const int handle = ::open(FileName.c_str(), flags, 0666);
  if (handle < 0)
    Error = errno;
  return handle < 0 ? NoSystemHandle : handle;
}

std::int64_t ReadSystemFile(TSystemHandle Handle, char* Buffer, std::int64_t Count,
                            std::int64_t Offset, int& Error) {
  for (;;) {
    // pread takes its own offset and leaves the descriptor's alone, so the caller keeps track of
    // the position. A signal that interrupts the call only makes it start again.
    const ssize_t n = ::pread(static_cast<int>(Handle), Buffer, static_cast<std::size_t>(Count),
                              static_cast<off_t>(Offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      Error = errno;
    return n;
  }
}

std::int64_t WriteSystemFile(TSystemHandle Handle, const char* Data, std::int64_t Count,
                             std::int64_t Offset, int& Error) {
  for (;;) {
    const ssize_t n = ::pwrite(static_cast<int>(Handle), Data, static_cast<std::size_t>(Count),
                               static_cast<off_t>(Offset));
    if (n < 0 && errno == EINTR)
      continue;
    // This can be fewer than Count bytes; the caller has to write the rest.
    if (n > 0)
      return n;
    // A write that takes nothing without an error is reported as a full disk, so that a caller
    // looping over the rest does not loop forever. Count must therefore be above 0.
    Error = n < 0 ? errno : ENOSPC;
    return 0;
  }
}

std::optional<std::int64_t> SystemFileSize(TSystemHandle Handle) {
  struct stat info {};
  if (::fstat(static_cast<int>(Handle), &info) != 0)
    return std::nullopt;
  return info.st_size;
}

int ResizeSystemFile(TSystemHandle Handle, std::int64_t Size) {
  return ::ftruncate(static_cast<int>(Handle), static_cast<off_t>(Size)) == 0 ? 0 : errno;
}

int CloseSystemFile(TSystemHandle Handle) {
  // Not repeated on EINTR: Linux has released the descriptor by then, and a second close could hit
  // a file opened meanwhile under the same number.
  return ::close(static_cast<int>(Handle)) == 0 ? 0 : errno;
}

} // namespace tagcarry
