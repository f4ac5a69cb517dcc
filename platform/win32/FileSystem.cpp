// The file-system services over the wide Windows calls. Names come and go as UTF-8;
// "\" and "/" both separate folders; letter case is the file system's business, so paths
// are compared after resolving them through the system, never by their spelling alone.

#include "platform/FileSystem.h"

#include "platform/Exceptions.h"
#include "platform/FolderInside.h"
#include "platform/ResultFile.h"
#include "platform/Streams.h"
#include "platform/WideText.h"
#include "platform/win32/OwnedHandle.h"
#include "platform/win32/WidePath.h"

#include <algorithm>

#include <windows.h>

namespace tagcarry {

namespace {

bool IsDelimiter(wchar_t C) {
  return C == L'\\' || C == L'/';
}

std::string Joined(const std::string& Folder, const std::string& Name) {
  if (!Folder.empty() && (Folder.back() == '\\' || Folder.back() == '/'))
    return Folder + Name;
  return Folder + '\\' + Name;
}

// Only symbolic links and junctions lead elsewhere; other reparse points (cloud
// placeholders, deduplicated files) are what their attributes say.
bool IsLinkTag(DWORD Attributes, DWORD Tag) {
  return (Attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (Tag == IO_REPARSE_TAG_SYMLINK || Tag == IO_REPARSE_TAG_MOUNT_POINT);
}

TFileKind KindOfAttributes(DWORD Attributes) {
  return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TFileKind::Folder : TFileKind::RegularFile;
}

// Opens what Path leads to (links followed) without asking for any access, folders too.
HANDLE OpenForQuery(const std::wstring& Path) {
  return ::CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

TFileKind FollowedKind(const std::wstring& Path) {
  const TFileHandle handle(OpenForQuery(Path));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle.Valid() || !::GetFileInformationByHandle(handle.Get(), &info))
    return TFileKind::Missing;
  if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
    return TFileKind::Other;
  return KindOfAttributes(info.dwFileAttributes);
}

// The reparse tag of the entry at Path itself (0 when it has none).
DWORD ReparseTag(const std::wstring& Path) {
  WIN32_FIND_DATAW data{};
  const TFindHandle find(
      ::FindFirstFileExW(Path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
  return find.Valid() ? data.dwReserved0 : 0;
}

std::wstring TrimmedFinalPath(std::wstring Path) {
  if (Path.starts_with(L"\\\\?\\UNC\\"))
    return L"\\" + Path.substr(7);
  if (Path.starts_with(L"\\\\?\\"))
    return Path.substr(4);
  return Path;
}

// The path the system gives an open file or folder: links resolved, letter case as stored.
std::wstring FinalPath(HANDLE Handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(Handle, path.data(), static_cast<DWORD>(path.size()),
                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0)
      return {};
    if (length < path.size()) {
      path.resize(length);
      return TrimmedFinalPath(path);
    }
    path.resize(length + 1);
  }
}

std::wstring FullPathOf(const std::wstring& Path) {
  const DWORD needed = ::GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
  if (needed == 0)
    return {};
  std::wstring full(needed, L'\0');
  const DWORD written = ::GetFullPathNameW(Path.c_str(), needed, full.data(), nullptr);
  full.resize(written < needed ? written : 0);
  return TrimmedFinalPath(full);
}

// Length of the root of an absolute path: "C:\" or "\\server\share\".
std::size_t RootLength(const std::wstring& Path) {
  if (Path.size() >= 3 && Path[1] == L':' && IsDelimiter(Path[2]))
    return 3;
  if (Path.starts_with(L"\\\\")) {
    std::size_t slashes = 0;
    for (std::size_t i = 2; i < Path.size(); ++i)
      if (IsDelimiter(Path[i]) && ++slashes == 2)
        return i + 1;
    return Path.size();
  }
  return 0;
}

std::wstring WithoutTrailingDelimiter(std::wstring Path) {
  while (Path.size() > RootLength(Path) && IsDelimiter(Path.back()))
    Path.pop_back();
  return Path;
}

std::string LastErrorText() {
  return WindowsErrorText(::GetLastError());
}

// Only these errors say that nothing is there; every other one is a failure to look.
bool MeansMissing(DWORD Error) {
  return Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND;
}

std::optional<TFileId> IdOfHandle(HANDLE Handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(Handle, &info))
    return std::nullopt;
  return TFileId{info.dwVolumeSerialNumber,
                 static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

std::wstring LongForm(const std::wstring& Path) {
  return WidePath(WideToUtf8(Path));
}

// The system's spelling of Folder, or where it does not exist of the deepest existing
// folder of its spelling; empty, with Failure set, when none can be opened.
std::wstring WalkStart(const std::string& Folder, std::string& Failure) {
  std::wstring folder =
      WithoutTrailingDelimiter(FullPathOf(WidePath(Folder.empty() ? "." : Folder)));
  for (;;) {
    const TFileHandle handle(OpenForQuery(LongForm(folder)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle.Valid() && ::GetFileInformationByHandle(handle.Get(), &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      const std::wstring final = FinalPath(handle.Get());
      if (!final.empty())
        return WithoutTrailingDelimiter(final);
    }
    if (!handle.Valid() && !MeansMissing(::GetLastError())) {
      Failure = LastErrorText();
      return {};
    }
    const std::size_t cut = folder.find_last_of(L"\\/");
    if (cut == std::wstring::npos || folder.size() <= RootLength(folder)) {
      Failure = WindowsErrorText(ERROR_PATH_NOT_FOUND);
      return {};
    }
    folder.resize(std::max(cut, RootLength(folder)));
  }
}

// An input opened for reading when it is a regular file; otherwise Failure says why.
struct TInput {
  TFileHandle Handle;
  BY_HANDLE_FILE_INFORMATION Info{};
  std::string Failure;
};

TInput OpenInput(const std::string& Path, bool FollowLink) {
  TInput input;
  TFileHandle handle(::CreateFileW(
      WidePath(Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING,
      FILE_FLAG_SEQUENTIAL_SCAN | (FollowLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
  if (!handle.Valid()) {
    input.Failure = LastErrorText();
    return input;
  }
  if (!::GetFileInformationByHandle(handle.Get(), &input.Info)) {
    input.Failure = LastErrorText();
    return input;
  }
  if (::GetFileType(handle.Get()) != FILE_TYPE_DISK ||
      (input.Info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
          0) {
    input.Failure = "Not a regular file";
    return input;
  }
  input.Handle = TFileHandle(handle.Release());
  return input;
}

// Copies the source into a result file beside Target, then names it; never replaces.
TCopyOutcome CopyInto(HANDLE From, const TFolderRef& To, const std::string& Name) {
  try {
    TResultFile copy(To, Name);
    char buffer[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(From, buffer, sizeof buffer, &got, nullptr))
        return {TCopyResult::SourceFailed, LastErrorText()};
      if (got == 0)
        break;
      copy.Write(buffer, got);
    }
    return {copy.PlaceIfFree() ? TCopyResult::Copied : TCopyResult::TargetTaken, {}};
  } catch (const EFileError& failure) {
    return {TCopyResult::TargetFailed, failure.reason()};
  }
}

// The copy keeps the source's time of last writing and its read-only, hidden and system
// attributes, where the system allows it; nothing depends on it.
void KeepTimeAndAttributes(const BY_HANDLE_FILE_INFORMATION& Source, const std::wstring& Target) {
  {
    const TFileHandle copy(::CreateFileW(Target.c_str(), FILE_WRITE_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                         nullptr));
    if (copy.Valid())
      ::SetFileTime(copy.Get(), nullptr, nullptr, &Source.ftLastWriteTime);
  }
  const DWORD kept = Source.dwFileAttributes &
                     (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  if (kept != 0)
    ::SetFileAttributesW(Target.c_str(), kept | FILE_ATTRIBUTE_ARCHIVE);
}

} // namespace

TFolderListing ListFolder(const TFolder& Folder) {
  // Windows keeps no folder open: the listing goes by the folder's path.
  const std::string path = Folder.Path.empty() ? std::string(".") : Folder.Path;
  TFolderListing listing;
  WIN32_FIND_DATAW data{};
  const TFindHandle find(::FindFirstFileExW(WidePath(Joined(path, "*")).c_str(), FindExInfoBasic,
                                            &data, FindExSearchNameMatch, nullptr,
                                            FIND_FIRST_EX_LARGE_FETCH));
  if (!find.Valid()) {
    if (::GetLastError() != ERROR_FILE_NOT_FOUND)
      listing.Failure = LastErrorText();
    return listing;
  }
  do {
    const std::wstring_view name(data.cFileName);
    if (name == L"." || name == L"..")
      continue;
    TFolderEntry entry{WideToUtf8(name), KindOfAttributes(data.dwFileAttributes),
                       TFileKind::Missing};
    if (IsLinkTag(data.dwFileAttributes, data.dwReserved0))
      entry.Kind = TFileKind::Link;
    entry.Target = entry.Kind == TFileKind::Link ? FollowedKind(WidePath(Joined(path, entry.Name)))
                                                 : entry.Kind;
    listing.Entries.push_back(std::move(entry));
  } while (::FindNextFileW(find.Get(), &data));
  if (::GetLastError() != ERROR_NO_MORE_FILES)
    listing.Failure = LastErrorText();
  return listing;
}

TFileKind KindAt(const std::string& Path, bool FollowLinks) {
  const std::wstring path = WidePath(Path);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return TFileKind::Missing;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return KindOfAttributes(attributes);
  if (FollowLinks)
    return FollowedKind(path);
  return IsLinkTag(attributes, ReparseTag(path)) ? TFileKind::Link : KindOfAttributes(attributes);
}

// By its path: Windows keeps no folder open.
TFileKind KindAt(const TFolder& Folder, const std::string& Name, bool FollowLinks) {
  return Folder.Missing ? TFileKind::Missing : KindAt(Folder.PathOf(Name), FollowLinks);
}

TProbe ProbePath(const TFolder& Folder, const std::string& Name) {
  if (Folder.Missing)
    return {};
  const std::wstring path = WidePath(Folder.PathOf(Name));
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return MeansMissing(::GetLastError()) ? TProbe{} : TProbe{TFileKind::Missing, LastErrorText()};
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return {KindOfAttributes(attributes), {}};
  return {FollowedKind(path), {}};
}

TFolderCreation CreateOneFolder(const TFolder& Parent, const std::string& Name) {
  const std::string path = Parent.PathOf(Name);
  if (::CreateDirectoryW(WidePath(path).c_str(), nullptr))
    return {TFolderMade::Created, {}};
  const DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS && IsExistingFolder(path))
    return {TFolderMade::AlreadyThere, {}};
  return {TFolderMade::Failed, WindowsErrorText(error)};
}

std::optional<TFileId> FileIdOf(const std::string& Path) {
  const TFileHandle handle(OpenForQuery(WidePath(Path)));
  return handle.Valid() ? IdOfHandle(handle.Get()) : std::nullopt;
}

bool VisitFolderAndAncestors(const std::string& Folder,
                             const std::function<bool(const TFileId&)>& Visit,
                             std::string& Failure) {
  std::wstring folder = WalkStart(Folder, Failure);
  if (folder.empty())
    return false;
  // The system's own spelling of the folder has every link resolved, so each step up by
  // text is a step up in the file system.
  for (;;) {
    const TFileHandle handle(OpenForQuery(LongForm(folder)));
    const std::optional<TFileId> id = handle.Valid() ? IdOfHandle(handle.Get()) : std::nullopt;
    if (!id) {
      Failure = LastErrorText();
      return false;
    }
    if (!Visit(*id) || folder.size() <= RootLength(folder))
      return true;
    const std::size_t cut = folder.find_last_of(L"\\/");
    folder.resize(std::max(cut, RootLength(folder)));
  }
}

TCopyOutcome CopyFileNoReplace(const TFolder& From, const std::string& Name, const TFolderRef& To,
                               const std::string& TargetName, bool FollowLink) {
  TInput input = OpenInput(From.PathOf(Name), FollowLink);
  if (!input.Handle.Valid())
    return {TCopyResult::SourceFailed, input.Failure};
  const std::wstring target = WidePath(To->PathOf(TargetName));
  if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES)
    return {TCopyResult::TargetTaken, {}};
  const TCopyOutcome outcome = CopyInto(input.Handle.Get(), To, TargetName);
  if (outcome.Result == TCopyResult::Copied)
    KeepTimeAndAttributes(input.Info, target);
  return outcome;
}

void ReadInputFile(const TFolder& Folder, const std::string& Name, bool FollowLink,
                   TMemoryStream& Into) {
  const std::string path = Folder.PathOf(Name);
  TInput input = OpenInput(path, FollowLink);
  if (!input.Handle.Valid())
    throw EFOpenError("Cannot open file \"" + path + "\". " + input.Failure, input.Failure);
  // Room for the size the system tells, but read to the end whatever it is.
  const std::int64_t size =
      static_cast<std::int64_t>(input.Info.nFileSizeHigh) << 32 | input.Info.nFileSizeLow;
  Into.FillFrom(size, [&](char* Buffer, std::int64_t Count) {
    DWORD got = 0;
    const auto ask = static_cast<DWORD>(std::min<std::int64_t>(Count, std::int64_t(1) << 30));
    if (!::ReadFile(input.Handle.Get(), Buffer, ask, &got, nullptr)) {
      const std::string reason = LastErrorText();
      throw EReadError("Cannot read file \"" + path + "\". " + reason, reason);
    }
    return static_cast<std::int64_t>(got);
  });
}

// Windows keeps no folder open for the walk: a folder is its path, and its identity is
// taken once, when it is met.
TFolder::~TFolder() = default;

namespace {

std::shared_ptr<TFolder> Looked(std::string Path) {
  auto folder = std::make_shared<TFolder>();
  folder->Path = std::move(Path);
  // Asked without its trailing delimiter, unless that is all a drive's root is.
  std::string path = folder->Path.empty() ? std::string(".") : folder->Path;
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/') &&
         !(path.size() == 3 && path[1] == ':'))
    path.pop_back();
  const TFileHandle handle(OpenForQuery(WidePath(path)));
  BY_HANDLE_FILE_INFORMATION info{};
  DWORD error = ERROR_DIRECTORY; // what is there is no folder
  if (handle.Valid() && ::GetFileInformationByHandle(handle.Get(), &info)) {
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      folder->Id = IdOfHandle(handle.Get());
      return folder;
    }
  } else {
    error = ::GetLastError();
  }
  folder->Failure = WindowsErrorText(error);
  folder->Missing = MeansMissing(error) || error == ERROR_DIRECTORY;
  return folder;
}

} // namespace

TFolderRef OpenFolder(const std::string& Path) {
  return Looked(Path);
}

// By its path: Windows keeps no folder open.
std::shared_ptr<TFolder> OpenFolderInside(const TFolder&, const std::string&, std::string Path) {
  return Looked(std::move(Path));
}

std::int64_t FileSizeOf(const TFolder& Folder, const std::string& Name) {
  const TFileHandle handle(OpenForQuery(WidePath(Folder.PathOf(Name))));
  LARGE_INTEGER size{};
  return handle.Valid() && ::GetFileSizeEx(handle.Get(), &size) ? size.QuadPart : 0;
}

bool VisitFolderAndAncestors(const TFolder& Folder,
                             const std::function<bool(const TFileId&)>& Visit,
                             std::string& Failure) {
  return VisitFolderAndAncestors(Folder.Path, Visit, Failure);
}

// Windows has no per-process limit on open handles to raise.
void AllowManyOpenFiles() {}

std::string CurrentDirectory() {
  const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring path(needed, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(needed, path.data());
  path.resize(length < needed ? length : 0);
  return WideToUtf8(TrimmedFinalPath(path));
}

} // namespace tagcarry
