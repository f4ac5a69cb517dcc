// The file stream's buffering, position and messages, the same on every system; the calls
// on the open file are the system's own (posix/ and win32/).

#include "platform/Exceptions.h"
#include "platform/FileCalls.h"
#include "platform/Streams.h"

#include <algorithm>
#include <utility>

namespace tagcarry {

bool Gather(std::string& Pending, std::int64_t& Pos, const void* Buffer, std::int64_t Count) {
  Pending.append(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
  Pos += Count;
  return Pending.size() >= WriteBufferSize;
}

// A short write is normal: the loop goes on from the first byte not yet taken. After a failure,
// Offset still counts what did reach the file.
int WriteAllAt(TSystemHandle Handle, std::string_view Data, std::int64_t& Offset) {
  std::size_t done = 0;
  while (done < Data.size()) {
    int error = 0;
    const std::int64_t n = WriteSystemFile(
        Handle, Data.data() + done, static_cast<std::int64_t>(Data.size() - done), Offset, error);
    if (n <= 0)
      return error;
    done += static_cast<std::size_t>(n);
    Offset += n;
  }
  return 0;
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : Name(FileName) {
  int error = 0;
  Handle = OpenSystemFile(FileName, Mode, error);
  if (Handle != NoSystemHandle)
    return;
  // Throwing from the constructor means the destructor never runs, which is fine here because no
  // handle was obtained.
  const char* form = Mode == TFileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
  const std::string message = form + FileName + "\". " + SystemErrorText(error);
  if (Mode == TFileMode::Create)
    throw EFCreateError(message);
  throw EFOpenError(message);
}

TFileStream::~TFileStream() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; callers that care call Close() first.
  }
}

template <class TError> void TFileStream::Fail(const char* What, int ErrorNumber) const {
  throw TError(std::string(What) + " \"" + Name + "\". " + SystemErrorText(ErrorNumber));
}

void TFileStream::Flush() {
  // Pos already counts the gathered bytes, so they belong just before it: with Pos at 100 and 30
  // bytes pending, the write starts at 70.
  std::int64_t at = Pos - static_cast<std::int64_t>(Pending.size());
  const int error = WriteAllAt(Handle, Pending, at);
  // Cleared even after a failure, so that a later Close or the destructor does not try the same
  // bytes again.
  Pending.clear();
  if (error != 0)
    Fail<EWriteError>("Cannot write file", error);
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  // Gathered bytes must reach the file first, or the read would miss them.
  Flush();
  std::int64_t done = 0;
  char* out = static_cast<char*>(Buffer);
  // The system may give less than was asked, so only the end of the file makes the result smaller
  // than Count.
  while (done < Count) {
    int error = 0;
    const std::int64_t n = ReadSystemFile(Handle, out + done, Count - done, Pos, error);
    if (n < 0)
      Fail<EReadError>("Cannot read file", error);
    if (n == 0)
      break;
    done += n;
    Pos += n;
  }
  return done;
}

std::int64_t TFileStream::Write(const void* Buffer, std::int64_t Count) {
  if (PassesBuffer(Pending, Count)) {
    std::int64_t at = Pos;
    // Moved before the write, so a failure leaves Pos past the data, just as it does for gathered
    // bytes.
    Pos += Count;
    const std::string_view data(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
    if (const int error = WriteAllAt(Handle, data, at))
      Fail<EWriteError>("Cannot write file", error);
    return Count;
  }
  if (Count > 0 && Gather(Pending, Pos, Buffer, Count))
    Flush();
  return std::max<std::int64_t>(Count, 0);
}

std::int64_t TFileStream::Seek(std::int64_t Offset) {
  // Pending bytes are placed by counting back from Pos, so they must be written before Pos jumps.
  Flush();
  Pos = std::max<std::int64_t>(Offset, 0);
  return Pos;
}

std::int64_t TFileStream::Position() const {
  return Pos;
}

std::int64_t TFileStream::Size() const {
  const std::optional<std::int64_t> size = SystemFileSize(Handle);
  // Gathered bytes are not in the system's size yet: 100 bytes on disk plus 30 pending, with Pos
  // at 130, gives 130.
  return size ? std::max(*size, Pos) : 0;
}

void TFileStream::SetSize(std::int64_t NewSize) {
  Flush();
  if (const int error = ResizeSystemFile(Handle, std::max<std::int64_t>(NewSize, 0)))
    Fail<EWriteError>("Cannot write file", error);
}

void TFileStream::Close() {
  if (Handle == NoSystemHandle)
    return;
  try {
    Flush();
  } catch (...) {
    // The handle is given up before the rethrow, so a second Close does nothing; the flush error
    // is the one reported.
    CloseSystemFile(std::exchange(Handle, NoSystemHandle));
    throw;
  }
  if (const int error = CloseSystemFile(std::exchange(Handle, NoSystemHandle)))
    Fail<EWriteError>("Cannot write file", error);
}

} // namespace tagcarry
