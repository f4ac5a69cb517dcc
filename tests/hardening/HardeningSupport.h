#pragma once

// Runs of tagcarry in a child process, and what the fault tests do to such a child before
// the run: other credentials, a system that refuses unnamed files, mounts of its own; and
// counting the system calls of a run.

#include "tests/support/ChildRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/TempTree.h"
#include "tests/support/TreeSnapshot.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tagcarry {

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
