// A result file's buffering, position and messages, the same on every system; opening the
// file, naming it and putting it in place are the system's own (posix/ and win32/).

#include "platform/ResultFile.h"

#include "platform/Exceptions.h"
#include "platform/FileCalls.h"
#include "platform/PartialName.h"
#include "platform/PathDelimiter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tagcarry {

namespace {

// Turns a name of whatever length into 64 bits, so the names built from it below have a fixed
// length, and the same Name gives the same hash in each run.
std::uint64_t NameHash(const std::string& Name) {
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a
  for (const char c : Name) {
    // Without the cast a byte from 0x80 up would be negative where char is signed, and its sign
    // extension would flip the upper 56 bits too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

} // namespace

std::string PartialNameOf(const std::string& Name) {
  char text[40];
  std::snprintf(text, sizeof text, ".tagcarry-%016llx.part",
                static_cast<unsigned long long>(NameHash(Name)));
  return text;
}

std::string PartialNameOf(const std::string& Name, unsigned Owner) {
  char text[64];
  std::snprintf(text, sizeof text, ".tagcarry-%016llx-%08x.part",
                static_cast<unsigned long long>(NameHash(Name)), Owner);
  return text;
}

TResultFile::TResultFile(const std::string& Target, unsigned Mode)
    : TResultFile(FolderByPath(SplitPath(Target).first), SplitPath(Target).second, Mode) {}

const std::string& TResultFile::Target() const {
  return TargetPath;
}

void TResultFile::Fail(bool Creating, int Error) const {
  const std::string reason = SystemErrorText(Error);
  const std::string message =
      std::string(Creating ? "Cannot create file \"" : "Cannot write file \"") + TargetPath +
      "\". " + reason;
  if (Creating)
    throw EFCreateError(message, reason);
  throw EWriteError(message, reason);
}

std::int64_t TResultFile::Read(void*, std::int64_t) {
  return 0;
}

std::int64_t TResultFile::Write(const void* Buffer, std::int64_t Count) {
  if (PassesBuffer(Pending, Count)) {
    Pos += Count;
    const std::string_view data(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
    if (const int error = WriteAllAt(SystemHandle(), data, Written))
      Fail(false, error);
    return Count;
  }
  if (Count > 0 && Gather(Pending, Pos, Buffer, Count))
    Finish();
  return std::max<std::int64_t>(Count, 0);
}

void TResultFile::Finish() {
  const int error = WriteAllAt(SystemHandle(), Pending, Written);
  // Cleared before the error is looked at, so that a later Finish does not try the failed bytes
  // again.
  Pending.clear();
  if (error != 0)
    Fail(false, error);
}

std::int64_t TResultFile::Seek(std::int64_t Offset) {
  Finish();
  // Finish has to come first: the buffered bytes belong at the old Written, which moves here.
  Pos = Written = std::max<std::int64_t>(Offset, 0);
  return Pos;
}

std::int64_t TResultFile::Position() const {
  return Pos;
}

std::int64_t TResultFile::Size() const {
  // Buffered bytes are not in the file yet, so its size can lag behind Pos. After a seek back it
  // is the other way round: with 100 bytes in the file and Pos at 15, the size is 100. A size the
  // system cannot tell counts as 0.
  return std::max(SystemFileSize(SystemHandle()).value_or(0), Pos);
}

} // namespace tagcarry
