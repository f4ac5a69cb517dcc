#include "platform/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

TFileKind KindOf(const fs::file_status& Status) {
  switch (Status.type()) {
  case fs::file_type::directory:
    return TFileKind::Folder;
  case fs::file_type::regular:
    return TFileKind::RegularFile;
  case fs::file_type::symlink:
    return TFileKind::Link;
  case fs::file_type::not_found:
  case fs::file_type::none:
  case fs::file_type::unknown:
    return TFileKind::Missing;
  default:
    return TFileKind::Other;
  }
}

TFolderEntry EntryOf(const fs::directory_entry& Entry) {
  std::error_code error;
  TFolderEntry result{Entry.path().filename().native(), KindOf(Entry.symlink_status(error)),
                      TFileKind::Missing};
  result.Target = result.Kind == TFileKind::Link ? KindOf(Entry.status(error)) : result.Kind;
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
  // Closes now and tells whether the system accepted everything written.
  bool Close() {
    const int handle = Handle;
    Handle = -1;
    return ::close(handle) == 0;
  }

private:
  int Handle;
};

// Opens a source for reading only when it is a regular file. The descriptor is opened
// non-blocking first, so that a pipe cannot hang the open, and made blocking afterwards.
int OpenRegularSource(const std::string& Source, struct stat& Info) {
  const int handle = ::open(Source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0)
    return -1;
  if (::fstat(handle, &Info) != 0 || !S_ISREG(Info.st_mode) ||
      ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(handle);
    return -1;
  }
  return handle;
}

bool WriteAll(int Handle, const char* Data, ssize_t Count) {
  while (Count > 0) {
    const ssize_t written = ::write(Handle, Data, static_cast<std::size_t>(Count));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    Data += written;
    Count -= written;
  }
  return true;
}

bool CopyContent(int From, int To) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(From, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      return true;
    if (!WriteAll(To, buffer, got))
      return false;
  }
}

} // namespace

std::vector<TFolderEntry> ListFolder(const std::string& Folder) {
  std::vector<TFolderEntry> entries;
  std::error_code error;
  fs::directory_iterator it(fs::path(Folder), error);
  for (; !error && it != fs::directory_iterator(); it.increment(error))
    entries.push_back(EntryOf(*it));
  return entries;
}

TFileKind KindAt(const std::string& Path, bool FollowLinks) {
  std::error_code error;
  return KindOf(FollowLinks ? fs::status(Path, error) : fs::symlink_status(Path, error));
}

bool IsExistingFolder(const std::string& Path) {
  return KindAt(Path, true) == TFileKind::Folder;
}

bool IsExistingFile(const std::string& Path) {
  return KindAt(Path, true) == TFileKind::RegularFile;
}

bool CreateOneFolder(const std::string& Path) {
  std::error_code error;
  return fs::create_directory(fs::path(Path), error) && !error;
}

namespace {

// An unnamed file in Target's folder (-1 where the system offers none). A copy is written
// there and named only once complete, so that a copy cut off half-way (the process killed,
// the machine down) leaves nothing at Target that a later run would keep as a finished copy.
int OpenUnnamedBeside(const std::string& Target, mode_t Mode) {
  const auto slash = Target.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : Target.substr(0, slash);
  return ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, Mode);
}

// Gives an unnamed file its name, never replacing anything at Target. Gives 0 when named,
// else the system's error number.
int NameUnnamed(int Handle, const std::string& Target) {
  if (::linkat(Handle, "", AT_FDCWD, Target.c_str(), AT_EMPTY_PATH) == 0)
    return 0;
  if (errno == EEXIST)
    return EEXIST;
  // Without the right to name by descriptor, name through /proc.
  const std::string self = "/proc/self/fd/" + std::to_string(Handle);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, Target.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

} // namespace

bool CopyFileNoReplace(const std::string& Source, const std::string& Target) {
  struct stat info {};
  TDescriptor from(OpenRegularSource(Source, info));
  if (from.Get() < 0)
    return false;
  // The copy keeps the source's times where the system allows it; nothing depends on it.
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  struct stat existing {};
  if (::lstat(Target.c_str(), &existing) == 0)
    return false;
  if (TDescriptor unnamed(OpenUnnamedBeside(Target, info.st_mode & 07777)); unnamed.Get() >= 0) {
    if (!CopyContent(from.Get(), unnamed.Get()))
      return false; // the unnamed file goes with its descriptor
    ::futimens(unnamed.Get(), times);
    const int named = NameUnnamed(unnamed.Get(), Target);
    if (named == EEXIST)
      return false;
    if (named == 0) {
      if (unnamed.Close())
        return true;
      ::unlink(Target.c_str());
      return false;
    }
    if (::lseek(from.Get(), 0, SEEK_SET) != 0)
      return false;
  }
  // No unnamed files here: write the copy under its name. O_EXCL refuses anything already
  // at Target, a dangling link included.
  TDescriptor to(
      ::open(Target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 07777));
  if (to.Get() < 0)
    return false;
  const bool copied = CopyContent(from.Get(), to.Get());
  if (copied)
    ::futimens(to.Get(), times);
  if (to.Close() && copied)
    return true;
  ::unlink(Target.c_str());
  return false;
}

std::string CurrentDirectory() {
  std::error_code error;
  return fs::current_path(error).native();
}

std::optional<std::string> ResolvedPath(const std::string& Path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(Path.empty() ? "." : Path), error);
  if (error)
    return std::nullopt;
  fs::path resolved = fs::weakly_canonical(absolute, error);
  if (error)
    resolved = absolute;
  std::string text = resolved.lexically_normal().native();
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

bool IsSameOrInside(const std::string& Inner, const std::string& Outer) {
  if (Outer == "/")
    return !Inner.empty() && Inner.front() == '/';
  return Inner.compare(0, Outer.size(), Outer) == 0 &&
         (Inner.size() == Outer.size() || Inner[Outer.size()] == '/');
}

} // namespace tagcarry
