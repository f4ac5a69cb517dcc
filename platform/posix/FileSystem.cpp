#include "platform/FileSystem.h"

#include "platform/Exceptions.h"
#include "platform/FolderInside.h"
#include "platform/ResultFile.h"
#include "platform/Streams.h"
#include "platform/posix/FolderAt.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// Only these errors say that nothing is there; every other one is a failure to look.
bool MeansMissing(int ErrorNumber) {
  return ErrorNumber == ENOENT || ErrorNumber == ENOTDIR;
}

TFileKind KindOfMode(mode_t Mode) {
  if (S_ISDIR(Mode))
    return TFileKind::Folder;
  if (S_ISREG(Mode))
    return TFileKind::RegularFile;
  if (S_ISLNK(Mode))
    return TFileKind::Link;
  return TFileKind::Other;
}

TFileKind KindOfType(unsigned char Type) {
  switch (Type) {
  case DT_DIR:
    return TFileKind::Folder;
  case DT_REG:
    return TFileKind::RegularFile;
  case DT_LNK:
    return TFileKind::Link;
  default:
    return TFileKind::Other;
  }
}

TFileKind KindAtIn(int Folder, const char* Name, bool FollowLinks) {
  struct stat info {};
  if (::fstatat(Folder, Name, &info, FollowLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
    return TFileKind::Missing;
  return KindOfMode(info.st_mode);
}

TFileId IdOfInfo(const struct stat& Info) {
  return TFileId{static_cast<std::uint64_t>(Info.st_dev), static_cast<std::uint64_t>(Info.st_ino)};
}

TFolderEntry EntryOf(int Folder, const dirent& Entry) {
  TFolderEntry result{Entry.d_name, TFileKind::Missing, TFileKind::Missing};
  result.Kind =
      Entry.d_type == DT_UNKNOWN ? KindAtIn(Folder, Entry.d_name, false) : KindOfType(Entry.d_type);
  result.Target =
      result.Kind == TFileKind::Link ? KindAtIn(Folder, Entry.d_name, true) : result.Kind;
  return result;
}

// Closes a descriptor when it goes out of scope.
class TDescriptor {
public:
  explicit TDescriptor(int Handle) : Handle(Handle) {}
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  ~TDescriptor() {
    if (Handle >= 0)
      ::close(Handle);
  }
  int Get() const { return Handle; }
  void Reset(int NewHandle) {
    if (Handle >= 0)
      ::close(Handle);
    Handle = NewHandle;
  }

private:
  int Handle;
};

// An input opened for reading when it is a regular file; otherwise Failure says why. It is
// opened without waiting, so that a pipe put in its place cannot hang the open, and made
// blocking afterwards.
struct TInput {
  int Handle = -1;
  struct stat Info {};
  std::string Failure;
};

TInput OpenInput(const TAt& Path, bool FollowLink) {
  TInput input;
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (FollowLink ? 0 : O_NOFOLLOW);
  const int handle = ::openat(Path.Folder, Path.Text(), flags);
  if (handle < 0) {
    input.Failure = SystemErrorText(errno);
    return input;
  }
  if (::fstat(handle, &input.Info) != 0 ||
      ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0)
    input.Failure = SystemErrorText(errno);
  else if (!S_ISREG(input.Info.st_mode))
    input.Failure = "Not a regular file";
  if (!input.Failure.empty())
    ::close(handle);
  else
    input.Handle = handle;
  return input;
}

// Reads the next block; the count read, 0 at the end, -1 with errno set on a failure.
ssize_t ReadBlock(int Handle, char* Buffer, std::size_t Size) {
  for (;;) {
    const ssize_t got = ::read(Handle, Buffer, Size);
    if (got >= 0 || errno != EINTR)
      return got;
  }
}

// Copies the source into a result file beside Target, then names it; never replaces.
TCopyOutcome CopyInto(int From, const TFolderRef& To, const std::string& Name, mode_t Mode) {
  try {
    TResultFile copy(To, Name, Mode);
    char buffer[1 << 16];
    for (ssize_t got; (got = ReadBlock(From, buffer, sizeof buffer)) != 0;) {
      if (got < 0)
        return {TCopyResult::SourceFailed, SystemErrorText(errno)};
      copy.Write(buffer, got);
    }
    return {copy.PlaceIfFree() ? TCopyResult::Copied : TCopyResult::TargetTaken, {}};
  } catch (const EFileError& failure) {
    return {TCopyResult::TargetFailed, failure.reason()};
  }
}

} // namespace

TFolderListing ListFolder(const TFolder& Folder) {
  TFolderListing listing;
  // A handle of its own for the listing: the folder's handle only leads to it.
  const TAt self = AtSelf(Folder);
  const int handle = ::openat(self.Folder, self.Text(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* const folder = handle < 0 ? nullptr : ::fdopendir(handle);
  if (!folder) {
    listing.Failure = SystemErrorText(errno);
    if (handle >= 0)
      ::close(handle);
    return listing;
  }
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (!entry) {
      if (errno != 0)
        listing.Failure = SystemErrorText(errno);
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..")
      listing.Entries.push_back(EntryOf(::dirfd(folder), *entry));
  }
  ::closedir(folder);
  return listing;
}

TFileKind KindAt(const std::string& Path, bool FollowLinks) {
  return KindAtIn(AT_FDCWD, Path.c_str(), FollowLinks);
}

// Through the folder's handle: the system looks at one name, not at every folder of the path.
TFileKind KindAt(const TFolder& Folder, const std::string& Name, bool FollowLinks) {
  if (Folder.Missing)
    return TFileKind::Missing;
  if (Folder.Handle < 0)
    return KindAt(Folder.PathOf(Name), FollowLinks);
  return KindAtIn(Folder.Handle, Name.c_str(), FollowLinks);
}

namespace {

TProbe Probe(const TAt& Path) {
  struct stat info {};
  if (::fstatat(Path.Folder, Path.Text(), &info, 0) == 0)
    return {KindOfMode(info.st_mode), {}};
  if (MeansMissing(errno))
    return {};
  return {TFileKind::Missing, SystemErrorText(errno)};
}

TFolderCreation CreateFolder(const TAt& Path) {
  if (::mkdirat(Path.Folder, Path.Text(), 0777) == 0)
    return {TFolderMade::Created, {}};
  const int error = errno;
  if (error == EEXIST && KindAtIn(Path.Folder, Path.Text(), true) == TFileKind::Folder)
    return {TFolderMade::AlreadyThere, {}};
  return {TFolderMade::Failed, SystemErrorText(error)};
}

} // namespace

TProbe ProbePath(const TFolder& Folder, const std::string& Name) {
  if (Folder.Missing)
    return {};
  return Probe(At(Folder, Name));
}

TFolderCreation CreateOneFolder(const TFolder& Parent, const std::string& Name) {
  return CreateFolder(At(Parent, Name));
}

std::int64_t FileSizeOf(const TFolder& Folder, const std::string& Name) {
  if (Folder.Missing)
    return 0;
  const TAt at = At(Folder, Name);
  struct stat info {};
  return ::fstatat(at.Folder, at.Text(), &info, 0) == 0 ? static_cast<std::int64_t>(info.st_size)
                                                        : 0;
}

std::optional<TFileId> FileIdOf(const std::string& Path) {
  struct stat info {};
  if (::stat(Path.c_str(), &info) != 0)
    return std::nullopt;
  return IdOfInfo(info);
}

TFolder::~TFolder() {
  if (Handle >= 0)
    ::close(Handle);
}

namespace {

// Opens the folder at Path for the walk: a handle that leads to it and to what is inside,
// without the right to list it (which a folder without read permission would refuse).
std::shared_ptr<TFolder> Opened(std::string Path, const TAt& Where) {
  auto folder = std::make_shared<TFolder>();
  folder->Path = std::move(Path);
  const int handle = ::openat(Where.Folder, Where.Text(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat info {};
  if (handle >= 0 && ::fstat(handle, &info) == 0) {
    folder->Handle = handle;
    folder->Id = IdOfInfo(info);
    return folder;
  }
  const int error = errno;
  if (handle >= 0)
    ::close(handle);
  folder->Failure = SystemErrorText(error);
  folder->Missing = MeansMissing(error);
  return folder;
}

} // namespace

TFolderRef OpenFolder(const std::string& Path) {
  return Opened(Path, AtPath(Path.empty() ? "." : Path));
}

std::shared_ptr<TFolder> OpenFolderInside(const TFolder& Parent, const std::string& Name,
                                          std::string Path) {
  return Opened(std::move(Path), At(Parent, Name));
}

namespace {

// Opens Folder, or where it does not exist the deepest existing folder of its spelling,
// for walking up from. -1 with errno set when neither can be opened.
int OpenWalkStart(std::string Folder) {
  for (;;) {
    const int handle =
        ::open(Folder.empty() ? "." : Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0 || !MeansMissing(errno))
      return handle;
    while (Folder.size() > 1 && Folder.back() == '/')
      Folder.pop_back();
    const auto slash = Folder.rfind('/');
    if (Folder.empty() || Folder == "/")
      return -1;
    Folder = slash == std::string::npos ? "." : slash == 0 ? "/" : Folder.substr(0, slash);
  }
}

std::optional<TFileId> IdOfHandle(int Handle) {
  struct stat info {};
  if (::fstat(Handle, &info) != 0)
    return std::nullopt;
  return IdOfInfo(info);
}

} // namespace

namespace {

// Tells Visit the identity Id of the folder Handle leads to, then walks up from it. Handle
// stays open.
bool VisitUpFrom(int Handle, TFileId Id, const std::function<bool(const TFileId&)>& Visit,
                 std::string& Failure) {
  TDescriptor above(-1);
  for (int current = Handle;; current = above.Get()) {
    if (!Visit(Id))
      return true;
    // Each step up goes from a descriptor, never a path, so that a deep folder costs one
    // call per level and no path ever grows past the system's limit.
    above.Reset(::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    const std::optional<TFileId> parent = above.Get() < 0 ? std::nullopt : IdOfHandle(above.Get());
    if (!parent)
      break;
    if (*parent == Id)
      return true; // the root is its own parent
    Id = *parent;
  }
  Failure = SystemErrorText(errno);
  return false;
}

} // namespace

bool VisitFolderAndAncestors(const std::string& Folder,
                             const std::function<bool(const TFileId&)>& Visit,
                             std::string& Failure) {
  const TDescriptor start(OpenWalkStart(Folder));
  const std::optional<TFileId> id = start.Get() < 0 ? std::nullopt : IdOfHandle(start.Get());
  if (!id) {
    Failure = SystemErrorText(errno);
    return false;
  }
  return VisitUpFrom(start.Get(), *id, Visit, Failure);
}

bool VisitFolderAndAncestors(const TFolder& Folder,
                             const std::function<bool(const TFileId&)>& Visit,
                             std::string& Failure) {
  const TFolder& start = Folder.Missing && Folder.Anchor ? *Folder.Anchor : Folder;
  if (start.Handle < 0)
    return VisitFolderAndAncestors(start.Path, Visit, Failure);
  return VisitUpFrom(start.Handle, *start.Id, Visit, Failure);
}

namespace {

TCopyOutcome Copy(const TAt& Source, const TFolderRef& To, const std::string& Name,
                  bool FollowLink) {
  const TInput input = OpenInput(Source, FollowLink);
  if (input.Handle < 0)
    return {TCopyResult::SourceFailed, input.Failure};
  const TDescriptor from(input.Handle);
  const TAt target = At(*To, Name);
  struct stat existing {};
  if (::fstatat(target.Folder, target.Text(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
    return {TCopyResult::TargetTaken, {}};
  // Setuid, setgid and sticky bits stay behind: a copy made by root must not hand a file
  // owned by someone else root's rights.
  const TCopyOutcome outcome = CopyInto(from.Get(), To, Name, input.Info.st_mode & 0777);
  if (outcome.Result == TCopyResult::Copied) {
    // The copy keeps the source's times where the system allows it; nothing depends on it.
    const struct timespec times[2] = {input.Info.st_atim, input.Info.st_mtim};
    ::utimensat(target.Folder, target.Text(), times, AT_SYMLINK_NOFOLLOW);
  }
  return outcome;
}

void ReadInput(const TAt& Where, const std::string& Path, bool FollowLink, TMemoryStream& Into) {
  const TInput input = OpenInput(Where, FollowLink);
  if (input.Handle < 0)
    throw EFOpenError("Cannot open file \"" + Path + "\". " + input.Failure, input.Failure);
  const TDescriptor from(input.Handle);
  // Room for the size the system tells, but read to the end whatever it is: a file can grow,
  // and some files tell no size at all.
  Into.FillFrom(input.Info.st_size, [&](char* Buffer, std::int64_t Count) {
    const ssize_t got = ReadBlock(from.Get(), Buffer, static_cast<std::size_t>(Count));
    if (got < 0) {
      const std::string reason = SystemErrorText(errno);
      throw EReadError("Cannot read file \"" + Path + "\". " + reason, reason);
    }
    return static_cast<std::int64_t>(got);
  });
}

} // namespace

TCopyOutcome CopyFileNoReplace(const TFolder& From, const std::string& Name, const TFolderRef& To,
                               const std::string& TargetName, bool FollowLink) {
  return Copy(At(From, Name), To, TargetName, FollowLink);
}

void ReadInputFile(const TFolder& Folder, const std::string& Name, bool FollowLink,
                   TMemoryStream& Into) {
  ReadInput(At(Folder, Name), Folder.PathOf(Name), FollowLink, Into);
}

void AllowManyOpenFiles() {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

std::string CurrentDirectory() {
  std::error_code error;
  return fs::current_path(error).native();
}

} // namespace tagcarry
