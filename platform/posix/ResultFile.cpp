#include "platform/ResultFile.h"

#include "platform/Exceptions.h"
#include "platform/posix/FolderAt.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace {

// The name a write to Target uses while it is not complete, in Target's folder. Derived from
// Target's name alone, so that the next write to Target finds and removes a leftover of one
// that was cut off; of fixed length, so that a long name cannot make it too long.
std::string PartialNameOf(const std::string& Name) {
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a
  for (const char c : Name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[40];
  std::snprintf(text, sizeof text, ".tagcarry-%016llx.part", static_cast<unsigned long long>(hash));
  return text;
}

[[noreturn]] void Raise(bool Creating, const std::string& Target, int ErrorNumber) {
  const std::string message =
      std::string(Creating ? "Cannot create file \"" : "Cannot write file \"") + Target + "\". " +
      SystemErrorText(ErrorNumber);
  if (Creating)
    throw EFCreateError(message, SystemErrorText(ErrorNumber));
  throw EWriteError(message, SystemErrorText(ErrorNumber));
}

// Names an unnamed file, never replacing anything at Name. 0 when named, else the error.
int NameUnnamed(int Handle, const TAt& Name) {
  if (::linkat(Handle, "", Name.Folder, Name.Text(), AT_EMPTY_PATH) == 0)
    return 0;
  if (errno == EEXIST)
    return EEXIST;
  // Without the right to name by descriptor, name through /proc.
  const std::string self = "/proc/self/fd/" + std::to_string(Handle);
  return ::linkat(AT_FDCWD, self.c_str(), Name.Folder, Name.Text(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

// Moves From to To without replacing anything there. 0 when moved, else the error.
int MoveNoReplace(const TAt& From, const TAt& To) {
  if (::renameat2(From.Folder, From.Text(), To.Folder, To.Text(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS)
    return errno;
  // A file system that cannot refuse in the move itself: a second name never replaces.
  if (::linkat(From.Folder, From.Text(), To.Folder, To.Text(), 0) != 0)
    return errno;
  ::unlinkat(From.Folder, From.Text(), 0);
  return 0;
}

} // namespace

struct TResultFile::TState {
  TFolderRef Folder;
  std::string Name;
  std::string Target;      // the path messages name
  std::string PartialName; // the file's name while incomplete, when it has one
  int Handle = -1;
  bool Named = false; // false for a file without a name (removed with its descriptor)
  bool Placed = false;
  std::int64_t Pos = 0;
  std::int64_t Written = 0;
  std::string Pending;

  TAt Final() const { return At(*Folder, Name); }
  TAt Partial() const { return At(*Folder, PartialName); }
};

TResultFile::TResultFile(const std::string& Target, unsigned Mode)
    : TResultFile(FolderByPath(SplitPath(Target).first), SplitPath(Target).second, Mode) {}

TResultFile::TResultFile(const TFolderRef& Folder, const std::string& Name, unsigned Mode)
    : State(new TState) {
  State->Folder = Folder;
  State->Name = Name;
  State->Target = Folder->PathOf(Name);
  State->PartialName = PartialNameOf(Name);
  const TAt partial = State->Partial();
  // A leftover of a write cut off earlier goes first; it is never a finished file.
  ::unlinkat(partial.Folder, partial.Text(), 0);
  const TAt folder = AtSelf(*Folder);
  State->Handle = ::openat(folder.Folder, folder.Text(), O_WRONLY | O_TMPFILE | O_CLOEXEC, Mode);
  if (State->Handle >= 0)
    return;
  // No unnamed files here (some network and user-space file systems): a named one, that
  // the next write to Target removes if this one is cut off.
  State->Handle = ::openat(partial.Folder, partial.Text(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
  if (State->Handle < 0)
    Raise(true, State->Target, errno);
  State->Named = true;
}

TResultFile::~TResultFile() {
  if (State->Handle >= 0)
    ::close(State->Handle);
  if (State->Named && !State->Placed) {
    const TAt partial = State->Partial();
    ::unlinkat(partial.Folder, partial.Text(), 0);
  }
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
    const ssize_t n = ::pwrite(State->Handle, State->Pending.data() + done,
                               State->Pending.size() - done, static_cast<off_t>(State->Written));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      State->Pending.clear();
      Raise(false, State->Target, n < 0 ? errno : ENOSPC);
    }
    done += static_cast<std::size_t>(n);
    State->Written += n;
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
  struct stat info {};
  const std::int64_t onDisk = ::fstat(State->Handle, &info) == 0 ? info.st_size : 0;
  return std::max(onDisk, State->Pos);
}

void TResultFile::Replace() {
  Finish();
  const TAt partial = State->Partial();
  if (!State->Named) {
    if (const int error = NameUnnamed(State->Handle, partial))
      Raise(true, State->Target, error);
    State->Named = true;
  }
  const TAt final = State->Final();
  if (::renameat(partial.Folder, partial.Text(), final.Folder, final.Text()) != 0)
    Raise(true, State->Target, errno);
  State->Placed = true;
  const int handle = std::exchange(State->Handle, -1);
  if (::close(handle) != 0)
    Raise(false, State->Target, errno);
}

bool TResultFile::PlaceIfFree() {
  Finish();
  const TAt final = State->Final();
  const int error =
      State->Named ? MoveNoReplace(State->Partial(), final) : NameUnnamed(State->Handle, final);
  if (error == EEXIST)
    return false;
  if (error != 0)
    Raise(true, State->Target, error);
  State->Placed = true;
  const int handle = std::exchange(State->Handle, -1);
  if (::close(handle) != 0) {
    ::unlinkat(final.Folder, final.Text(), 0);
    Raise(false, State->Target, errno);
  }
  return true;
}

} // namespace tagcarry
