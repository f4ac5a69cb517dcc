#pragma once

// Where a result folder may not be placed.

#include "platform/FileSystem.h"

#include <string>

namespace tagcarry {

// The message of a result folder placed in or around a source folder.
inline const std::string PlacementRefusal = "Результат должен размещаться отдельно от источника!!!";

// Why the result folder must be refused; empty when it may be used. PlacementRefusal when
// the old-version folder's text stands in its text as whole path components, or when, by
// identity (whatever links, "..", bind mounts or spelling lead there), it is the
// new-version or the old-version folder, lies inside one of them or holds one of them. A
// result folder that does not exist yet is judged by the deepest existing folder of its
// path. A folder that cannot be looked at (no right to search it, a path past the system's
// limit) is refused with its name and the system's reason, never as misplaced. All three
// paths end with a delimiter.
std::string ResultPlacementRefusal(const std::string& NewDir, const std::string& OldDir,
                                   const std::string& ResultDir);

// True when Folder (held open; where it does not exist yet, the nearest folder above it) is
// the new-version or the old-version folder or lies inside one of them, by identity: no file
// of the run may be written there.
bool InsideSources(const std::string& NewDir, const std::string& OldDir, const TFolder& Folder);

} // namespace tagcarry
