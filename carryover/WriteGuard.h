#pragma once

// Keeps every write of a run out of the new-version and old-version folders, also where a
// folder or file of the result tree is a link that leads into them.

#include <optional>
#include <string>

namespace tagcarry {

// Guards the writes made while it lives against the two source folders (resolved once,
// at its creation). Guards nest; the innermost one is in force.
class TScopedWriteGuard {
public:
  TScopedWriteGuard(const std::string& NewFolder, const std::string& OldFolder);
  TScopedWriteGuard(const TScopedWriteGuard&) = delete;
  TScopedWriteGuard& operator=(const TScopedWriteGuard&) = delete;
  ~TScopedWriteGuard();

  // True when Path, links resolved as far as it exists, is one of the source folders or
  // lies inside one.
  bool Forbids(const std::string& Path) const;

private:
  std::optional<std::string> ResolvedNew, ResolvedOld;
  const TScopedWriteGuard* Earlier;
};

// Raises ERunFileFailure (writing Path) when the guard in force forbids Path. Without a
// guard every path is allowed.
void GuardResultTarget(const std::string& Path);

} // namespace tagcarry
