#pragma once

// The few file-system services the carry-over needs. Paths and names are bytes as the
// system gives them; nothing is converted. No service here raises except ReadInputFile:
// failures come back as results with the system's reason, because the walk goes on past
// what it cannot do and tells of it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tagcarry {

class TMemoryStream;

// What a path holds. A link is told apart from what it leads to.
enum class TFileKind {
  Missing, // nothing there, or a link that leads nowhere
  Folder,
  RegularFile,
  Link,
  Other, // pipes, sockets, devices
};

// The identity of a file or folder: the same under every path that leads to it (links,
// "..", bind mounts, other spellings). Volume and index as the system numbers them.
struct TFileId {
  std::uint64_t Volume = 0;
  std::uint64_t Index = 0;
  friend bool operator==(const TFileId&, const TFileId&) = default;
};

struct TFileIdHash {
  std::size_t operator()(const TFileId& Id) const noexcept {
    return static_cast<std::size_t>(Id.Index * 0x9E3779B97F4A7C15ull ^ Id.Volume);
  }
};

struct TFolderEntry {
  std::string Name;
  TFileKind Kind;   // the entry itself: Link for a link
  TFileKind Target; // what the entry leads to, links followed (equals Kind when not a link)
};

// A folder's entries, and why the listing failed when it did (empty when it did not).
struct TFolderListing {
  std::vector<TFolderEntry> Entries;
  std::string Failure;
};

// Every entry of a folder except "." and "..", hidden ones included, in the order the system
// lists them (never sorted). A listing that fails half-way gives what was read so far.
TFolderListing ListFolder(const std::string& Folder);

// What is at Path: with FollowLinks, what a link leads to; without, the link itself. Every
// failure counts as Missing here; ProbePath tells them apart.
TFileKind KindAt(const std::string& Path, bool FollowLinks);

// What is at Path, links followed, and the reason when that cannot be told. Only "nothing
// there" (a link that leads nowhere included) is Missing without a reason; any other
// failure (no right to look, a path too long, a link loop) gives Missing with the reason.
struct TProbe {
  TFileKind Kind = TFileKind::Missing;
  std::string Failure;
};
TProbe ProbePath(const std::string& Path);

// True when Path is an existing folder (links followed).
bool IsExistingFolder(const std::string& Path);

// True when Path is an existing regular file (links followed): a folder, a pipe or a device
// does not count.
bool IsExistingFile(const std::string& Path);

// The outcome of creating one folder; Failure holds the reason when it was not created.
enum class TFolderMade { Created, AlreadyThere, Failed };
struct TFolderCreation {
  TFolderMade Made;
  std::string Failure;
};

// Creates the folder itself, never its missing parents. A folder (or a link to one) already
// at Path is AlreadyThere; anything else there is a failure.
TFolderCreation CreateOneFolder(const std::string& Path);

// The identity of what Path leads to (links followed); nothing when it cannot be reached.
std::optional<TFileId> FileIdOf(const std::string& Path);

// Tells Visit the identity of Folder (links followed) and then of each folder above it, by
// the system's own "..", up to the root, until Visit gives false. Where Folder does not
// exist (yet), the walk starts from the deepest folder of its spelling that does. False,
// with Failure set, when the walk cannot start or cannot go on.
bool VisitFolderAndAncestors(const std::string& Folder,
                             const std::function<bool(const TFileId&)>& Visit,
                             std::string& Failure);

// True when Path (or, where it does not exist, the deepest existing folder of its
// spelling) is the folder Folder or lies inside it, by identity. A walk that cannot be
// completed counts as inside: nothing can then be known about where Path lies.
bool IsSameOrInside(const std::string& Path, const TFileId& Folder);

// What became of a copy, and the reason when it failed.
enum class TCopyResult {
  Copied,
  TargetTaken,  // something is already at the target; it stays as it was
  SourceFailed, // the source could not be opened or read
  TargetFailed, // the copy could not be written or named
};
struct TCopyOutcome {
  TCopyResult Result;
  std::string Failure;
};

// Copies a regular file to a new file. Never replaces or writes through anything already at
// Target, not even a dangling link. The source is opened without waiting (a pipe cannot hang
// it), without following a final link unless FollowLink, and is copied only when what was
// opened is a regular file. The copy is written beside the target and named only once
// complete, so that neither a failed copy nor one cut off by the end of the process leaves a
// partial file under Target (a leftover of the latter is removed by the next copy to
// Target). The copy gets the source's permission bits without setuid, setgid and sticky.
TCopyOutcome CopyFileNoReplace(const std::string& Source, const std::string& Target,
                               bool FollowLink = true);

// Reads a whole input file into Into, opened as CopyFileNoReplace opens its source, to its
// end whatever size the system tells. Raises EFOpenError ("Cannot open file "PATH". reason")
// or EReadError ("Cannot read file "PATH". reason").
void ReadInputFile(const std::string& Path, bool FollowLink, TMemoryStream& Into);

// The process's current directory, without a trailing "/" (except "/" itself).
std::string CurrentDirectory();

// A folder as a walk holds it: its path, as messages name what lies inside it, and where the
// system allows, a handle kept open, through which everything inside the folder is reached.
// What is done in a folder held open then costs the same however deep it lies, and works
// past the system's limit on the length of a path. A folder that could not be opened is
// reached by its path, as if it had never been opened. Shared by the walk and the file
// pairs in flight; the handle closes with its last owner.
struct TFolder {
  TFolder() = default;
  TFolder(const TFolder&) = delete;
  TFolder& operator=(const TFolder&) = delete;
  ~TFolder();

  std::string Path;          // ends with a delimiter, or is empty for the current folder
  int Handle = -1;           // the open handle where the platform keeps one
  std::optional<TFileId> Id; // set when the folder was found (and opened)
  std::string Failure;       // why it was not found, in the system's words
  bool Missing = false;      // nothing there, or no folder: neither is anything inside it
  std::shared_ptr<const TFolder> Anchor; // when Missing: the nearest folder above it found

  bool Found() const { return Id.has_value(); }
  std::string PathOf(const std::string& Name) const { return Path + Name; }
};
using TFolderRef = std::shared_ptr<const TFolder>;

// The folder at Path (links followed), opened. Path ends with a delimiter.
TFolderRef OpenFolder(const std::string& Path);
// The folder Name inside Parent, opened as a path through Parent would be: a link followed.
// Inside a Missing folder, Missing too, without asking the system.
TFolderRef OpenSubfolder(const TFolderRef& Parent, const std::string& Name);
// The folder at Path (ending with a delimiter, or empty), reached by its path alone.
TFolderRef FolderByPath(const std::string& Path);

// The services below as they apply to Name inside Folder; the reasons they give are those
// the path services give for Folder.PathOf(Name).
TFolderListing ListFolder(const TFolder& Folder);
TFileKind KindAt(const TFolder& Folder, const std::string& Name, bool FollowLinks);
TProbe ProbePath(const TFolder& Folder, const std::string& Name);
TFolderCreation CreateOneFolder(const TFolder& Parent, const std::string& Name);
// The size of the file (links followed); 0 when it cannot be told.
std::int64_t FileSizeOf(const TFolder& Folder, const std::string& Name);
TCopyOutcome CopyFileNoReplace(const TFolder& From, const std::string& Name, const TFolderRef& To,
                               const std::string& TargetName, bool FollowLink);
void ReadInputFile(const TFolder& Folder, const std::string& Name, bool FollowLink,
                   TMemoryStream& Into);
// VisitFolderAndAncestors and IsSameOrInside, starting from the folder itself; a Missing
// folder starts from its Anchor.
bool VisitFolderAndAncestors(const TFolder& Folder,
                             const std::function<bool(const TFileId&)>& Visit,
                             std::string& Failure);
bool IsSameOrInside(const TFolder& Folder, const TFileId& Outer);

// Lets the process hold as many files open at once as the system permits it: a walk holds
// a few for every level of the folders it is in.
void AllowManyOpenFiles();

} // namespace tagcarry
