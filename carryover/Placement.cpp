#include "carryover/Placement.h"

#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

namespace tagcarry {

namespace {

// True when one folder is the other or lies inside it, by identity, whichever way round.
// A folder that does not exist yet is judged by its deepest existing folder; one that does
// not exist at all cannot hold the other.
bool Overlap(const std::string& A, const std::string& B) {
  const std::optional<TFileId> a = FileIdOf(A);
  const std::optional<TFileId> b = FileIdOf(B);
  return (b && IsSameOrInside(A, *b)) || (a && IsSameOrInside(B, *a));
}

} // namespace

bool ResultPlacementRefused(const std::string& NewDir, const std::string& OldDir,
                            const std::string& ResultDir) {
  return WithNativeDelimiters(ResultDir).find(WithNativeDelimiters(OldDir)) != std::string::npos ||
         Overlap(ResultDir, NewDir) || Overlap(ResultDir, OldDir);
}

bool InsideSources(const std::string& NewDir, const std::string& OldDir, const std::string& Path) {
  // By identity: a folder that does not exist holds nothing.
  const auto inside = [&](const std::string& Folder) {
    const std::optional<TFileId> folder = FileIdOf(Folder);
    return folder && IsSameOrInside(Path, *folder);
  };
  return inside(NewDir) || inside(OldDir);
}

} // namespace tagcarry
