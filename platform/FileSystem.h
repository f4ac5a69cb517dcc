#pragma once

// The few file-system services the carry-over needs. Paths and names are bytes as the
// system gives them; nothing is converted. No service here raises: failures come back as
// results, because the walk passes over what it cannot do.

#include <optional>
#include <string>
#include <vector>

namespace tagcarry {

// What a path holds. A link is told apart from what it leads to.
enum class TFileKind {
  Missing, // nothing there, or a link that leads nowhere
  Folder,
  RegularFile,
  Link,
  Other, // pipes, sockets, devices
};

struct TFolderEntry {
  std::string Name;
  TFileKind Kind;   // the entry itself: Link for a link
  TFileKind Target; // what the entry leads to, links followed (equals Kind when not a link)
};

// Every entry of a folder except "." and "..", hidden ones included, in the order the system
// lists them (never sorted). Nothing when the folder cannot be listed; a listing that fails
// half-way gives what was read so far.
std::vector<TFolderEntry> ListFolder(const std::string& Folder);

// What is at Path: with FollowLinks, what a link leads to; without, the link itself.
TFileKind KindAt(const std::string& Path, bool FollowLinks);

// True when Path is an existing folder (links followed).
bool IsExistingFolder(const std::string& Path);

// True when Path is an existing regular file (links followed): a folder, a pipe or a device
// does not count.
bool IsExistingFile(const std::string& Path);

// Creates the folder itself, never its missing parents. True when it was created.
bool CreateOneFolder(const std::string& Path);

// Copies a regular file (or what a link to one leads to) to a new file. Never replaces or
// writes through anything already at Target, not even a dangling link, and never opens a
// source that is not a regular file. True when the copy was made; a failed copy leaves no
// partial file behind, and neither (where the file system offers unnamed files) does a copy
// cut off by the end of the process: the copy gets its name only once complete.
bool CopyFileNoReplace(const std::string& Source, const std::string& Target);

// The process's current directory, without a trailing "/" (except "/" itself).
std::string CurrentDirectory();

// The absolute, normalised form of a folder path: links resolved as far as the path exists,
// "." and ".." folded, no trailing "/" (except "/" itself); the empty path is the current
// directory. Nothing when the current directory cannot be read for a relative path.
std::optional<std::string> ResolvedPath(const std::string& Path);

// True when Inner is Outer or lies inside it, compared component by component on two
// ResolvedPath results ("/a/b" lies inside "/a", "/a/bc" does not).
bool IsSameOrInside(const std::string& Inner, const std::string& Outer);

} // namespace tagcarry
