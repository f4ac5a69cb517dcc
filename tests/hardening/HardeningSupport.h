#pragma once

// Scratch trees, tree fingerprints and runs of tagcarry in a child process, for the fault
// tests. A child run can be given resource limits, other credentials or a time limit
// without touching the test program itself, and a crash or hang in it is an outcome the
// test can see instead of the end of the test program.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tagcarry {

// A fresh folder under the system's temporary folder, removed with everything in it at the
// end. Everyone may enter it and write into it, so that a child run under another user
// can work there.
class TScratch {
public:
  TScratch();
  TScratch(const TScratch&) = delete;
  TScratch& operator=(const TScratch&) = delete;
  ~TScratch();

  // The folder itself, without a trailing "/".
  const std::string& Root() const { return RootPath; }
  // Root() + "/" + Relative.
  std::string Path(const std::string& Relative) const;
  // Writes a file, creating its folders, and gives its full path.
  std::string Write(const std::string& Relative, const std::string& Bytes) const;
  // Creates a folder with its parents and gives its full path.
  std::string Folder(const std::string& Relative) const;
  // Creates a symbolic link at Relative that holds Target as it is.
  std::string Link(const std::string& Relative, const std::string& Target) const;

private:
  std::string RootPath;
};

std::string ReadFileBytes(const std::string& Path);

// A text file of records: each (key, Russian text) is a Text element with Tag, English and
// Russian children, lines ended by CR LF. English holds Filler after the key.
std::string RecordsXml(const std::vector<std::pair<std::string, std::string>>& Records,
                       const std::string& Filler = "");

// Every entry below Folder by relative path, links not followed: a regular file's size and
// a hash of its bytes, "folder", "link -> target", "pipe" or "other". Two fingerprints of
// the same tree are equal exactly when no entry was added, removed or changed.
using TTreeHashes = std::map<std::string, std::string>;
TTreeHashes HashTree(const std::string& Folder);

// What a child run did: its exit status, or the signal that ended it, or that it overran
// its time and was killed; and what it wrote to standard output and standard error.
struct TChildOutcome {
  bool TimedOut = false;
  int ExitStatus = -1; // when it exited
  int Signal = 0;      // when a signal ended it
  std::string Out;
  std::string Err;

  // Standard output split into lines (the log, one line each).
  std::vector<std::string> OutLines() const;
  // The last line of standard error, without its "\n".
  std::string LastErrLine() const;
};

// Runs Body in a child process, with standard output and standard error captured; the
// child exits with Body's result. A child still running after Limit is killed.
TChildOutcome RunInChild(const std::function<int()>& Body,
                         std::chrono::seconds Limit = std::chrono::seconds(60));

// Runs tagcarry's command line with Args in a child, after Setup (run in the child first).
TChildOutcome RunTagcarry(const std::vector<std::string>& Args,
                          const std::function<void()>& Setup = {},
                          std::chrono::seconds Limit = std::chrono::seconds(60));

// In a child: gives up root's rights for those of an unprivileged user, so that file
// permissions apply. False when that is not possible.
bool DropRootRights();

// True when permissions stop this process, in a child after DropRootRights: what the
// tests that make a file unreadable need.
bool PermissionsApplyInChild();

// In a child: makes the system refuse unnamed temporary files from now on, as network and
// user-space file systems do. False when that is not possible.
bool RefuseUnnamedFiles();

// In a child: a mount namespace of its own (mounts made in it end with it), in which Source
// is mounted also at Target, read-only when asked. False when that is not possible.
bool BindMountInChild(const std::string& Source, const std::string& Target, bool ReadOnly);

// True when a child can make its own bind mounts (root, and a system that lets it).
bool MountsPossibleInChild();

// The number of system calls Body makes, run in a traced child with its output thrown
// away; -1 when the child cannot be traced or Body does not give 0.
long CountSystemCalls(const std::function<int()>& Body);

} // namespace tagcarry
