#include "carryover/TreeTraversal.h"

#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <optional>
#include <unordered_set>

namespace tagcarry {

namespace {

class TTraversal {
public:
  TTraversal(std::string ExcludedFolder, TTreeVisitor& Visitor)
      : Excluded(std::move(ExcludedFolder)), Visitor(Visitor) {}

  void Visit(const std::string& Folder, const std::string& Resolved) {
    Active.insert(Resolved);
    for (const TFolderEntry& entry : ListFolder(Folder).Entries) {
      if (entry.Target == TFileKind::Folder)
        Subfolder(Folder, Resolved, entry);
      else if (entry.Target == TFileKind::RegularFile)
        Visitor.FileMet(Folder, entry.Name);
    }
    Active.erase(Resolved);
  }

private:
  void Subfolder(const std::string& Folder, const std::string& Resolved,
                 const TFolderEntry& Entry) {
    Visitor.FolderMet(Folder, Entry.Name);
    const std::string resolved = Entry.Kind == TFileKind::Link
                                     ? ResolvedPath(Folder + Entry.Name).value_or("")
                                     : Joined(Resolved, Entry.Name);
    if (resolved.empty() || Active.contains(resolved) ||
        (!Excluded.empty() && IsSameOrInside(resolved, Excluded)))
      return;
    Visit(Folder + Entry.Name + PathDelimiter, resolved);
  }

  static std::string Joined(const std::string& Resolved, const std::string& Name) {
    return IsPathDelimiter(Resolved.back()) ? Resolved + Name : Resolved + PathDelimiter + Name;
  }

  std::string Excluded;
  TTreeVisitor& Visitor;
  std::unordered_set<std::string> Active;
};

} // namespace

void VisitTree(const std::string& Folder, const std::string& ExcludedFolder,
               TTreeVisitor& Visitor) {
  TTraversal traversal(ExcludedFolder, Visitor);
  traversal.Visit(Folder, ResolvedPath(Folder).value_or(Folder));
}

} // namespace tagcarry
