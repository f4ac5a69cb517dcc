#include "carryover/run/WriteGuard.h"

#include "carryover/run/RunFailure.h"

#include <initializer_list>
#include <vector>

namespace tagcarry {

namespace {

// Failure: why the folder could not be judged (the process out of handles, no right to
// look); such a folder is not written either, and the reason is told rather than a guess
// at where it leads.
[[noreturn]] void Refuse(const std::string& Path, const std::string& Failure) {
  if (!Failure.empty())
    throw ERunFileFailure("Cannot write \"" + Path + "\": " + Failure, Path, TFileAction::Writing);
  throw ERunFileFailure("Cannot write \"" + Path +
                            "\": it leads into the new or old version folder.",
                        Path, TFileAction::Writing);
}

// Adds the identity of Folder and of every folder below it to Ids. Links are not followed:
// what they lead to is no folder of the tree. A folder met again (a bind mount of a folder
// above it) is not gone through twice.
void AddFolderIds(const TFolderRef& Folder, std::unordered_set<TFileId, TFileIdHash>& Ids) {
  if (!Folder->Id || !Ids.insert(*Folder->Id).second)
    return;
  for (const TFolderEntry& entry : ListFolder(*Folder).Entries)
    if (entry.Kind == TFileKind::Folder)
      AddFolderIds(OpenSubfolder(Folder, entry.Name), Ids);
}

} // namespace

TWriteGuard::TWriteGuard(const std::string& NewFolder, const std::string& OldFolder) {
  for (const std::string& top : {NewFolder, OldFolder})
    AddFolderIds(OpenFolder(top), Sources);
}

bool TWriteGuard::IsSourceFolder(const std::string& Path) const {
  const std::optional<TFileId> id = FileIdOf(Path);
  return id && Sources.contains(*id);
}

bool TWriteGuard::Forbids(const TFolder& Folder, std::string* Failure) const {
  bool forbidden = false;
  std::vector<TFileId> passed;
  std::string failure;
  const std::lock_guard lock(ClearLock);
  // A folder held open is the folder it was when judged: its identity settles it.
  if (Folder.Id && Sources.contains(*Folder.Id))
    return true;
  if (Folder.Id && Clear.contains(*Folder.Id))
    return false;
  const bool walked = VisitFolderAndAncestors(
      Folder,
      [&](const TFileId& Id) {
        forbidden = Sources.contains(Id);
        if (forbidden || Clear.contains(Id))
          return false;
        passed.push_back(Id);
        return true;
      },
      failure);
  // A walk that cannot be completed leaves nothing known: the folder is not written.
  if (!walked && Failure)
    *Failure = failure;
  if (forbidden || !walked)
    return true;
  Clear.insert(passed.begin(), passed.end());
  return false;
}

void TWriteGuard::CheckFolder(const TFolder& Folder, const std::string& Shown,
                              std::initializer_list<const TFolder*> Counterparts) const {
  for (const TFolder* counterpart : Counterparts)
    if (Folder.Id && Folder.Id == counterpart->Id)
      Refuse(Shown, {});
  std::string failure;
  if (Forbids(Folder, &failure))
    Refuse(Shown, failure);
}

void TWriteGuard::CheckFile(const TFolder& Folder, const std::string& Path) const {
  std::string failure;
  if (Forbids(Folder, &failure))
    Refuse(Path, failure);
}

} // namespace tagcarry
