#pragma once

// Where a result folder may not be placed.

#include <string>

namespace tagcarry {

// True when the result folder must be refused: when its text contains the old-version
// folder's text anywhere, or when, by identity (whatever links, "..", bind mounts or
// spelling lead there), it is the new-version or the old-version folder, lies inside one of
// them or holds one of them. A result folder that does not exist yet is judged by the
// deepest existing folder of its path.
bool ResultPlacementRefused(const std::string& NewDir, const std::string& OldDir,
                            const std::string& ResultDir);

// True when Path (or, where it does not exist yet, the deepest existing folder of its
// spelling) is the new-version or the old-version folder or lies inside one of them, by
// identity: no file of the run may be written there.
bool InsideSources(const std::string& NewDir, const std::string& OldDir, const std::string& Path);

} // namespace tagcarry
