#pragma once

// Where a result folder may not be placed.

#include <string>

namespace tagcarry {

// True when the result folder must be refused: when its text contains the old-version
// folder's text anywhere, or when, links resolved, it is the new-version or the
// old-version folder, lies inside one of them or holds one of them.
bool ResultPlacementRefused(const std::string& NewDir, const std::string& OldDir,
                            const std::string& ResultDir);

} // namespace tagcarry
