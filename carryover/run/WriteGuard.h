#pragma once

// Keeps every write of a run out of the new-version and old-version folders, also where a
// folder or file of the result tree leads into them under another path: a link, a bind
// mount, another spelling. Folders are told apart by identity, never by their paths.

#include "platform/FileSystem.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

namespace tagcarry {

// Guards against the two source folders and every folder inside them, as they are when it is
// made.
class TWriteGuard {
public:
  // Lists every folder of both trees once (links not followed), so that a folder of the
  // result that is one of them by identity is known wherever it was mounted: walking up
  // from a bind mount never meets the source above it.
  TWriteGuard(const std::string& NewFolder, const std::string& OldFolder);

  // True when the folder at Path is, by identity, one of the source folders or a folder
  // inside them.
  bool IsSourceFolder(const std::string& Path) const;

  // True when Folder is one of the source folders or a folder of theirs, or lies inside one,
  // walking up from it by identity, from its open handle where it has one. Where it does not exist,
  // its deepest existing folder is judged. Folders found clear are remembered, so that a folder
  // whose parent was judged before costs a step or two, not a walk to the root. A folder that
  // cannot be judged is forbidden, with the reason in Failure when given.
  bool Forbids(const TFolder& Folder, std::string* Failure = nullptr) const;

  // Raises ERunFileFailure (writing Shown, the folder's path as messages name it) when
  // Folder is forbidden, or when it is, by identity, one of Counterparts: the folders of
  // the sources it mirrors, which a bind mount can put in a result folder's place without
  // the walk up ever meeting a source. A folder that cannot be judged raises
  // ERunFileFailure ("Cannot write "Shown": reason").
  void CheckFolder(const TFolder& Folder, const std::string& Shown,
                   std::initializer_list<const TFolder*> Counterparts = {}) const;

  // Raises ERunFileFailure (writing Path) when Folder, which is to hold the file Path, is
  // forbidden. A file already at Path is never written through (result files take its
  // place), so its folder is what counts.
  void CheckFile(const TFolder& Folder, const std::string& Path) const;

private:
  // The identities of the folders of both trees, the two top folders among them.
  std::unordered_set<TFileId, TFileIdHash> Sources;
  // Folders judged clear; shared by the pairs of a run, whichever thread works on them.
  mutable std::unordered_set<TFileId, TFileIdHash> Clear;
  mutable std::mutex ClearLock;
};

} // namespace tagcarry
