#pragma once

// What a folder tree holds, to show that a run left it exactly as it was, or that two runs
// made the same tree.

#include <map>
#include <string>

namespace tagcarry {

// Every entry below a folder by its relative path ("/" between folders), links not
// followed: a regular file's bytes, "<folder>", "<link> target", "<pipe>", "<other>", or
// "<unreadable>" for a file that cannot be opened. Two snapshots of a tree are equal
// exactly when no entry was added, removed or changed. A folder that is not there has an
// empty snapshot; the inside of a folder that cannot be listed is left out.
using TTreeSnapshot = std::map<std::string, std::string>;

TTreeSnapshot Snapshot(const std::string& Folder);

} // namespace tagcarry
