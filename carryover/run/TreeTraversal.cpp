#include "carryover/run/TreeTraversal.h"

#include <optional>
#include <unordered_set>

namespace tagcarry {

namespace {

class TTraversal {
public:
  TTraversal(std::optional<TFileId> ExcludedFolder, TTreeVisitor& Visitor)
      : Excluded(ExcludedFolder), Visitor(Visitor) {}

  void Visit(const TFolderRef& Folder) {
    Active.insert(*Folder->Id);
    Visitor.FolderEntered(Folder);
    const TFolderListing listing = ListFolder(*Folder);
    for (const TFolderEntry& entry : listing.Entries) {
      if (entry.Target == TFileKind::Folder)
        Subfolder(Folder, entry);
      else if (entry.Target == TFileKind::RegularFile)
        Visitor.FileMet(Folder, entry.Name, entry.Kind == TFileKind::Link);
    }
    if (!listing.Failure.empty())
      Visitor.ListingFailed(Folder->Path, listing.Failure);
    Visitor.FolderLeft();
    Active.erase(*Folder->Id);
  }

private:
  void Subfolder(const TFolderRef& Folder, const TFolderEntry& Entry) {
    const TFolderRef sub = OpenSubfolder(Folder, Entry.Name);
    Visitor.FolderMet(Folder, Entry.Name, sub);
    if (!sub->Found()) {
      // Out of handles, among others: told, never passed over in silence.
      Visitor.ListingFailed(sub->Path, sub->Failure);
      return;
    }
    if (Active.contains(*sub->Id) || sub->Id == Excluded)
      return;
    // Only a link can lead below the excluded folder from outside it; it pays for the walk up.
    if (Entry.Kind == TFileKind::Link && Excluded && IsSameOrInside(*sub, *Excluded))
      return;
    Visit(sub);
  }

  std::optional<TFileId> Excluded;
  TTreeVisitor& Visitor;
  std::unordered_set<TFileId, TFileIdHash> Active;
};

} // namespace

void VisitTree(const TFolderRef& Folder, const std::string& ExcludedFolder, TTreeVisitor& Visitor) {
  TTraversal traversal(ExcludedFolder.empty() ? std::nullopt : FileIdOf(ExcludedFolder), Visitor);
  if (!Folder->Found()) {
    // Told as a listing of it fails, in the listing's words, as for any folder not listed.
    const std::string listing = ListFolder(*Folder).Failure;
    Visitor.ListingFailed(Folder->Path, listing.empty() ? Folder->Failure : listing);
    return;
  }
  traversal.Visit(Folder);
}

} // namespace tagcarry
