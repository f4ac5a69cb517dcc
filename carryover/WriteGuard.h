#pragma once

// Keeps every write of a run out of the new-version and old-version folders, also where a
// folder or file of the result tree is a link that leads into them.

#include <optional>
#include <string>

namespace tagcarry {

// Guards against the two source folders, resolved once, at its creation.
class TWriteGuard {
public:
  TWriteGuard(const std::string& NewFolder, const std::string& OldFolder);

  // True when Path, links resolved as far as it exists, is one of the source folders or
  // lies inside one.
  bool Forbids(const std::string& Path) const;

  // Raises ERunFileFailure (writing Path) when Path is forbidden.
  void Check(const std::string& Path) const;

private:
  std::optional<std::string> ResolvedNew, ResolvedOld;
};

} // namespace tagcarry
