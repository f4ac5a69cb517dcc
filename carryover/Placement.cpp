#include "carryover/Placement.h"

#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

// A folder that cannot be resolved (no current directory) is taken to overlap: nothing
// can be known about where it lies.
bool Overlap(const std::string& A, const std::string& B) {
  const auto a = ResolvedPath(A);
  const auto b = ResolvedPath(B);
  return !a || !b || IsSameOrInside(*a, *b) || IsSameOrInside(*b, *a);
}

} // namespace

bool ResultPlacementRefused(const std::string& NewDir, const std::string& OldDir,
                            const std::string& ResultDir) {
  return ResultDir.find(OldDir) != std::string::npos || Overlap(ResultDir, NewDir) ||
         Overlap(ResultDir, OldDir);
}

} // namespace tagcarry
