#include "platform/ResultFile.h"

#include "platform/PartialName.h"

#include "platform/posix/FolderAt.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace {

std::string OwnPartialNameOf(const std::string& Name) {
  return PartialNameOf(Name, static_cast<unsigned>(::getpid()));
}

// True when Name in Folder is still the file Handle is open on.
bool StillNamed(const TAt& Name, int Handle) {
  struct stat named {
  }, held{};
  return ::fstatat(Name.Folder, Name.Text(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(Handle, &held) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// A partial file is locked by the write that makes it for as long as it lives; a process
// that ends, however, lets go of its locks. Removes the partial file Name when nobody holds
// it: the write it was for was cut off. False when a write still going on holds it, which
// is never removed. True as well when there is nothing to open at Name: making the file
// there then tells why.
bool RemoveLeftover(const TAt& Name) {
  const int handle =
      ::openat(Name.Folder, Name.Text(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0)
    return true;
  const bool abandoned = ::flock(handle, LOCK_EX | LOCK_NB) == 0;
  if (abandoned && StillNamed(Name, handle))
    ::unlinkat(Name.Folder, Name.Text(), 0);
  ::close(handle);
  return abandoned;
}

// Makes the partial file Name, locked; -1 with errno set when it cannot, EEXIST when
// another write holds that name.
int MakeLockedPartial(const TAt& Name, unsigned Mode) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!RemoveLeftover(Name)) {
      errno = EEXIST;
      return -1;
    }
    const int handle = ::openat(Name.Folder, Name.Text(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
    if (handle < 0 && errno != EEXIST)
      return -1;
    if (handle < 0)
      continue; // made by another write meanwhile
    // Another run could have taken the new file for a leftover before it was locked.
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0 && StillNamed(Name, handle))
      return handle;
    ::close(handle);
  }
  errno = EEXIST;
  return -1;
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
  std::string PartialName; // the file's name while incomplete, when it has one
  int Handle = -1;
  bool Named = false; // false for a file without a name (removed with its descriptor)
  bool Placed = false;

  TAt Final() const { return At(*Folder, Name); }
  TAt Partial() const { return At(*Folder, PartialName); }
};

namespace {

// Names the unnamed file Handle in Folder with the partial name of Name, or, while another
// write holds that name, with this process's own; PartialName receives it. 0 when named,
// else the error.
int NamePartial(int Handle, const TFolder& Folder, const std::string& Name,
                std::string& PartialName) {
  int error = EEXIST;
  for (const bool own : {false, true}) {
    PartialName = own ? OwnPartialNameOf(Name) : PartialNameOf(Name);
    const TAt partial = At(Folder, PartialName);
    error = NameUnnamed(Handle, partial);
    if (error == EEXIST && RemoveLeftover(partial))
      error = NameUnnamed(Handle, partial);
    if (error != EEXIST)
      return error;
  }
  return error;
}

} // namespace

TResultFile::TResultFile(const TFolderRef& Folder, const std::string& Name, unsigned Mode)
    : State(new TState) {
  State->Folder = Folder;
  State->Name = Name;
  TargetPath = Folder->PathOf(Name);
  // A leftover of a write cut off earlier goes first; it is never a finished file.
  State->PartialName = PartialNameOf(Name);
  RemoveLeftover(State->Partial());
  const TAt folder = AtSelf(*Folder);
  State->Handle = ::openat(folder.Folder, folder.Text(), O_WRONLY | O_TMPFILE | O_CLOEXEC, Mode);
  if (State->Handle >= 0) {
    // Locked already: it is named (see Replace) for the moment before it is put in place.
    ::flock(State->Handle, LOCK_EX | LOCK_NB);
    return;
  }
  // No unnamed files here (some network and user-space file systems): a named one, locked,
  // that the next write to Target removes if this one is cut off. While another run writes
  // to Target under that name, this one takes a name of its own: neither removes nor puts
  // in place the other's file.
  State->Handle = MakeLockedPartial(State->Partial(), Mode);
  if (State->Handle < 0 && errno == EEXIST) {
    State->PartialName = OwnPartialNameOf(Name);
    State->Handle = MakeLockedPartial(State->Partial(), Mode);
  }
  if (State->Handle < 0)
    Fail(true, errno);
  State->Named = true;
}

TResultFile::~TResultFile() {
  // Removed while still locked: once let go, the name may be another write's.
  if (State->Named && !State->Placed) {
    const TAt partial = State->Partial();
    ::unlinkat(partial.Folder, partial.Text(), 0);
  }
  if (State->Handle >= 0)
    ::close(State->Handle);
}

std::intptr_t TResultFile::SystemHandle() const {
  return State->Handle;
}

void TResultFile::Replace() {
  Finish();
  if (!State->Named) {
    if (const int error =
            NamePartial(State->Handle, *State->Folder, State->Name, State->PartialName))
      Fail(true, error);
    State->Named = true;
  }
  const TAt partial = State->Partial(), final = State->Final();
  if (::renameat(partial.Folder, partial.Text(), final.Folder, final.Text()) != 0)
    Fail(true, errno);
  State->Placed = true;
  const int handle = std::exchange(State->Handle, -1);
  if (::close(handle) != 0)
    Fail(false, errno);
}

bool TResultFile::PlaceIfFree() {
  Finish();
  const TAt final = State->Final();
  const int error =
      State->Named ? MoveNoReplace(State->Partial(), final) : NameUnnamed(State->Handle, final);
  if (error == EEXIST)
    return false;
  if (error != 0)
    Fail(true, error);
  State->Placed = true;
  const int handle = std::exchange(State->Handle, -1);
  if (::close(handle) != 0) {
    ::unlinkat(final.Folder, final.Text(), 0);
    Fail(false, errno);
  }
  return true;
}

} // namespace tagcarry
