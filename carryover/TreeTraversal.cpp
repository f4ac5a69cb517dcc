/*
 * Walks a folder tree depth first and reports regular files, subfolders and listing failures to a
 * visitor. Visiting a folder lists it and resolves each subfolder to a file identity, which
 * decides whether the walk goes down into it. The whole recursion shares the set of folders being
 * walked, and folder paths must end in a delimiter because entry names are appended directly.
 */
#include "carryover/TreeTraversal.h"

#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <optional>
#include <unordered_set>

namespace tagcarry {

namespace {

class TTraversal {
public:
  TTraversal(std::optional<TFileId> ExcludedFolder, TTreeVisitor& Visitor)
      : Excluded(ExcludedFolder), Visitor(Visitor) {}

  void Visit(const std::string& Folder, const TFileId& Id) {
    Active.insert(Id);
    const TFolderListing listing = ListFolder(Folder);
    for (const TFolderEntry& entry : listing.Entries) {
      if (entry.Target == TFileKind::Folder)
        Subfolder(Folder, entry);
      else if (entry.Target == TFileKind::RegularFile)
        Visitor.FileMet(Folder, entry.Name, entry.Kind == TFileKind::Link);
    }
    if (!listing.Failure.empty())
      Visitor.ListingFailed(Folder, listing.Failure);
    // Keeps Active to the current path only: a link back to an ancestor is stopped, but a folder
    // reached by two routes is walked twice.
    Active.erase(Id);
  }

private:
  void Subfolder(const std::string& Folder, const TFolderEntry& Entry) {
    // Comes before the checks, so the visitor also hears of folders the walk does not enter.
    Visitor.FolderMet(Folder, Entry.Name);
    const std::string path = Folder + Entry.Name;
    const std::optional<TFileId> id = FileIdOf(path);
    if (!id) {
      const std::string reason = ProbePath(path).Failure;
      Visitor.ListingFailed(path + PathDelimiter, reason.empty() ? "No such file or directory" : reason);
      return;
    }
    if (Active.contains(*id) || id == Excluded)
      return;
    // Only a link can lead below the excluded folder from outside it; it pays for the walk up.
    if (Entry.Kind == TFileKind::Link && Excluded && IsSameOrInside(path, *Excluded))
      return;
    Visit(path + PathDelimiter, *id);
  }

  std::optional<TFileId> Excluded;
  TTreeVisitor& Visitor;
  std::unordered_set<TFileId, TFileIdHash> Active;
};

} // namespace

void VisitTree(const std::string& Folder, const std::string& ExcludedFolder,
               TTreeVisitor& Visitor) {
  TTraversal traversal(ExcludedFolder.empty() ? std::nullopt : FileIdOf(ExcludedFolder), Visitor);
  const std::optional<TFileId> id = FileIdOf(Folder);
  traversal.Visit(Folder, id.value_or(TFileId{}));
}

} // namespace tagcarry
