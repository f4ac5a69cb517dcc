#pragma once

// Goes through a folder tree depth-first, each folder in the order the system lists it,
// telling a visitor of every subfolder and file met. Shared by the walk and by counting
// what a walk will handle, so that both meet the same entries.

#include "platform/FileSystem.h"

#include <string>

namespace tagcarry {

class TTreeVisitor {
public:
  virtual ~TTreeVisitor() = default;
  // A folder whose entries are about to be told (the top folder first); FolderLeft follows
  // its last entry. The folder is held open for as long as anyone keeps it.
  virtual void FolderEntered(const TFolderRef&) {}
  virtual void FolderLeft() {}
  // A subfolder (or a link to one) Name met in Folder, told before its content is visited;
  // Subfolder is it as opened (not Found when it could not be).
  virtual void FolderMet(const TFolderRef& Folder, const std::string& Name,
                         const TFolderRef& Subfolder) = 0;
  // A regular file met in Folder; ThroughLink when the entry is a link to one.
  virtual void FileMet(const TFolderRef& Folder, const std::string& Name, bool ThroughLink) = 0;
  // Folder (ending with "/") could not be listed, or not to its end, for Reason.
  virtual void ListingFailed(const std::string& Folder, const std::string& Reason) = 0;
};

// Entries of other kinds (pipes, sockets, devices, dangling links) are passed over. A
// subfolder is told of but not entered when, by identity, it is a folder being visited at
// that moment (a link or mount back up the tree), or when it is ExcludedFolder (empty for
// none) or, reached through a link, lies inside it. Every folder is reached through the
// folder above it, held open, so that each costs a fixed number of system calls however
// deep it lies.
void VisitTree(const TFolderRef& Folder, const std::string& ExcludedFolder, TTreeVisitor& Visitor);

} // namespace tagcarry
