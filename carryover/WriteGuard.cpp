#include "carryover/WriteGuard.h"

#include "carryover/RunFailure.h"
#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

bool Inside(const std::optional<std::string>& Path, const std::optional<std::string>& Folder) {
  return Path && Folder && IsSameOrInside(*Path, *Folder);
}

} // namespace

TWriteGuard::TWriteGuard(const std::string& NewFolder, const std::string& OldFolder)
    : ResolvedNew(ResolvedPath(NewFolder)), ResolvedOld(ResolvedPath(OldFolder)) {}

bool TWriteGuard::Forbids(const std::string& Path) const {
  const std::optional<std::string> resolved = ResolvedPath(Path);
  return Inside(resolved, ResolvedNew) || Inside(resolved, ResolvedOld);
}

void TWriteGuard::Check(const std::string& Path) const {
  if (Forbids(Path))
    throw ERunFileFailure("Cannot write \"" + Path +
                              "\": it leads into the new or old version folder.",
                          Path, TFileAction::Writing);
}

} // namespace tagcarry
