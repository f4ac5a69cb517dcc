/*
 * Builds folder objects that are reached through their parent or by path alone, passing a missing
 * parent's state down without a system call.
 */
#include "platform/FileSystem.h"
#include "platform/FolderInside.h"
#include "platform/PathDelimiter.h"

namespace tagcarry {

TFolderRef OpenSubfolder(const TFolderRef& Parent, const std::string& Name) {
  std::string path = Parent->Path + Name + PathDelimiter;
  if (Parent->Missing) {
    auto folder = std::make_shared<TFolder>();
    folder->Path = std::move(path);
    folder->Failure = Parent->Failure;
    folder->Missing = true;
    folder->Anchor = Parent->Anchor;
    return folder;
  }
  std::shared_ptr<TFolder> folder = OpenFolderInside(*Parent, Name, std::move(path));
  // With "a/" found and "a/b/" missing, "a/b/" is anchored at "a/", and "a/b/c/" later inherits
  // that anchor.
  if (folder->Missing)
    folder->Anchor = Parent->Found() ? Parent : Parent->Anchor;
  return folder;
}

TFolderRef FolderByPath(const std::string& Path) {
  auto folder = std::make_shared<TFolder>();
  folder->Path = Path;
  return folder;
}

} // namespace tagcarry
