#include "carryover/WriteGuard.h"

#include "carryover/RunFailure.h"
#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

const TScopedWriteGuard* InForce = nullptr;

bool Inside(const std::optional<std::string>& Path, const std::optional<std::string>& Folder) {
  return Path && Folder && IsSameOrInside(*Path, *Folder);
}

} // namespace

TScopedWriteGuard::TScopedWriteGuard(const std::string& NewFolder, const std::string& OldFolder)
    : ResolvedNew(ResolvedPath(NewFolder)), ResolvedOld(ResolvedPath(OldFolder)), Earlier(InForce) {
  InForce = this;
}

TScopedWriteGuard::~TScopedWriteGuard() {
  InForce = Earlier;
}

bool TScopedWriteGuard::Forbids(const std::string& Path) const {
  const std::optional<std::string> resolved = ResolvedPath(Path);
  return Inside(resolved, ResolvedNew) || Inside(resolved, ResolvedOld);
}

void GuardResultTarget(const std::string& Path) {
  if (InForce && InForce->Forbids(Path))
    throw ERunFileFailure("Cannot write \"" + Path +
                              "\": it leads into the new or old version folder.",
                          Path, TFileAction::Writing);
}

} // namespace tagcarry
