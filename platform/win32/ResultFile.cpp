// A result file on Windows: written under a partial name beside its target, then moved into
// place (MoveFileExW, replacing only when asked to).

#include "platform/ResultFile.h"

#include "platform/Exceptions.h"
#include "platform/win32/OwnedHandle.h"
#include "platform/win32/WidePath.h"

#include <algorithm>
#include <cstdio>

#include <windows.h>

namespace tagcarry {

namespace {

// The name a write to Target uses while it is not complete, in Target's folder. Derived from
// Target's name alone, so that the next write to Target finds and removes a leftover of one
// that was cut off; of fixed length, so that a long name cannot make it too long.
std::string PartialNameOf(const std::string& Target) {
  const auto cut = Target.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? Target : Target.substr(cut + 1);
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[40];
  std::snprintf(text, sizeof text, ".tagcarry-%016llx.part", static_cast<unsigned long long>(hash));
  return (cut == std::string::npos ? std::string() : Target.substr(0, cut + 1)) + text;
}

[[noreturn]] void Raise(bool Creating, const std::string& Target, DWORD Error) {
  const std::string reason = WindowsErrorText(Error);
  const std::string message =
      std::string(Creating ? "Cannot create file \"" : "Cannot write file \"") + Target + "\". " +
      reason;
  if (Creating)
    throw EFCreateError(message, reason);
  throw EWriteError(message, reason);
}

} // namespace

struct TResultFile::TState {
  std::string Target;
  std::wstring PartialName;
  TFileHandle Handle;
  bool Placed = false;
  std::int64_t Pos = 0;
  std::int64_t Written = 0;
  std::string Pending;
};

TResultFile::TResultFile(const std::string& Target, unsigned) : State(new TState) {
  State->Target = Target;
  State->PartialName = WidePath(PartialNameOf(Target));
  // A leftover of a write cut off earlier goes first; it is never a finished file.
  ::DeleteFileW(State->PartialName.c_str());
  const HANDLE handle =
      ::CreateFileW(State->PartialName.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    Raise(true, Target, ::GetLastError());
  State->Handle = TFileHandle(handle);
}

TResultFile::TResultFile(const TFolderRef& Folder, const std::string& Name, unsigned Mode)
    : TResultFile(Folder->PathOf(Name), Mode) {}

TResultFile::~TResultFile() {
  State->Handle.Reset();
  if (!State->Placed)
    ::DeleteFileW(State->PartialName.c_str());
}

const std::string& TResultFile::Target() const {
  return State->Target;
}

std::int64_t TResultFile::Read(void*, std::int64_t) {
  return 0;
}

std::int64_t TResultFile::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0)
    return 0;
  State->Pending.append(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
  State->Pos += Count;
  if (State->Pending.size() >= WriteBufferSize)
    Finish();
  return Count;
}

// Hands what is buffered to the system.
void TResultFile::Finish() {
  std::size_t done = 0;
  while (done < State->Pending.size()) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(State->Written & 0xFFFFFFFF);
    place.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(State->Written) >> 32);
    const auto count =
        static_cast<DWORD>(std::min<std::size_t>(State->Pending.size() - done, 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(State->Handle.Get(), State->Pending.data() + done, count, &written, &place) ||
        written == 0) {
      const DWORD error =
          written == 0 && ::GetLastError() == 0 ? ERROR_DISK_FULL : ::GetLastError();
      State->Pending.clear();
      Raise(false, State->Target, error);
    }
    done += written;
    State->Written += written;
  }
  State->Pending.clear();
}

std::int64_t TResultFile::Seek(std::int64_t Offset) {
  Finish();
  State->Pos = State->Written = std::max<std::int64_t>(Offset, 0);
  return State->Pos;
}

std::int64_t TResultFile::Position() const {
  return State->Pos;
}

std::int64_t TResultFile::Size() const {
  LARGE_INTEGER size{};
  const std::int64_t onDisk =
      State->Handle.Valid() && ::GetFileSizeEx(State->Handle.Get(), &size) ? size.QuadPart : 0;
  return std::max(onDisk, State->Pos);
}

void TResultFile::Replace() {
  Finish();
  // Windows moves no file that is still open without shared deletion: close it first.
  if (!State->Handle.Reset())
    Raise(false, State->Target, ::GetLastError());
  if (!::MoveFileExW(State->PartialName.c_str(), WidePath(State->Target).c_str(),
                     MOVEFILE_REPLACE_EXISTING))
    Raise(true, State->Target, ::GetLastError());
  State->Placed = true;
}

bool TResultFile::PlaceIfFree() {
  Finish();
  if (!State->Handle.Reset())
    Raise(false, State->Target, ::GetLastError());
  if (!::MoveFileExW(State->PartialName.c_str(), WidePath(State->Target).c_str(), 0)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      ::DeleteFileW(State->PartialName.c_str()); // dropped at once, not when destroyed
      return false;
    }
    Raise(true, State->Target, error);
  }
  State->Placed = true;
  return true;
}

} // namespace tagcarry
