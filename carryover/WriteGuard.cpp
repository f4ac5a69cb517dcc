/*
 * Refuses writes that would land in or below two protected folders, told by file identity and not
 * by path text. The constructor resolves both identities once, and the two checks throw when the
 * climb through a folder's ancestors meets one of them. Folders found clear are remembered under a
 * lock, which shortens later climbs.
 */
#include "carryover/WriteGuard.h"

#include "carryover/RunFailure.h"

#include <vector>

namespace tagcarry {

namespace {

[[noreturn]] void Refuse(const std::string& Path) {
  throw ERunFileFailure("Cannot write \"" + Path +
                            "\": it leads into the new or old version folder.",
                        Path, TFileAction::Writing);
}

std::string FolderOf(const std::string& Path) {
  // "a/b.txt" gives "a/", "/b.txt" gives "/" and a bare "b.txt" gives ".".
  const auto slash = Path.rfind('/');
  return slash == std::string::npos ? "." : Path.substr(0, slash + 1);
}

} // namespace

TWriteGuard::TWriteGuard(const std::string& NewFolder, const std::string& OldFolder)
    : New(FileIdOf(NewFolder)), Old(FileIdOf(OldFolder)) {}

bool TWriteGuard::Forbids(const std::string& Folder) const {
  bool forbidden = false;
  std::vector<TFileId> passed;
  std::string failure;
  const std::lock_guard lock(ClearLock);
  const bool walked = VisitFolderAndAncestors(
      Folder,
      [&](const TFileId& Id) {
        forbidden = Id == New || Id == Old;
        // A folder in Clear ends the climb early, since its own ancestors passed when it was
        // added.
        if (forbidden || Clear.contains(Id))
          return false;
        passed.push_back(Id);
        return true;
      },
      failure);
  // A walk that cannot be completed leaves nothing known: the folder is not written.
  if (forbidden || !walked)
    return true;
  Clear.insert(passed.begin(), passed.end());
  return false;
}

void TWriteGuard::CheckFolder(const std::string& Folder,
                              std::initializer_list<std::string> Counterparts) const {
  const std::optional<TFileId> id = FileIdOf(Folder);
  // A folder without an identity skips this comparison and is judged by its ancestors alone.
  for (const std::string& counterpart : Counterparts)
    if (id && id == FileIdOf(counterpart))
      Refuse(Folder);
  if (Forbids(Folder))
    Refuse(Folder);
}

void TWriteGuard::CheckFile(const std::string& Path) const {
  if (Forbids(FolderOf(Path)))
    Refuse(Path);
}

} // namespace tagcarry
