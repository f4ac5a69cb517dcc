// The file-system services that are the same on every system: the path forms of the folder
// services, and the questions answered from other services. posix/ and win32/ give the
// folder forms and what only the system can tell.

#include "platform/FileSystem.h"

#include "platform/PathDelimiter.h"

namespace tagcarry {

namespace {

// The folder a relative path starts from: a name inside it is the whole path.
const TFolder& WorkingFolder() {
  static const TFolder folder;
  return folder;
}

// True when Start (a path or a folder held) is Outer or lies inside it; a walk up that
// cannot be completed counts as inside.
template <typename TStart> bool IsInside(const TStart& Start, const TFileId& Outer) {
  bool inside = false;
  std::string failure;
  const bool walked = VisitFolderAndAncestors(
      Start,
      [&](const TFileId& Id) {
        inside = Id == Outer;
        return !inside;
      },
      failure);
  return inside || !walked;
}

} // namespace

TFolderListing ListFolder(const std::string& Folder) {
  return ListFolder(*FolderByPath(Folder));
}

TProbe ProbePath(const std::string& Path) {
  return ProbePath(WorkingFolder(), Path);
}

bool IsExistingFolder(const std::string& Path) {
  return KindAt(Path, true) == TFileKind::Folder;
}

bool IsExistingFile(const std::string& Path) {
  return KindAt(Path, true) == TFileKind::RegularFile;
}

TFolderCreation CreateOneFolder(const std::string& Path) {
  return CreateOneFolder(WorkingFolder(), Path);
}

bool IsSameOrInside(const std::string& Path, const TFileId& Folder) {
  return IsInside(Path, Folder);
}

bool IsSameOrInside(const TFolder& Folder, const TFileId& Outer) {
  return IsInside(Folder, Outer);
}

TCopyOutcome CopyFileNoReplace(const std::string& Source, const std::string& Target,
                               bool FollowLink) {
  const auto [folder, name] = SplitPath(Target);
  return CopyFileNoReplace(WorkingFolder(), Source, FolderByPath(folder), name, FollowLink);
}

void ReadInputFile(const std::string& Path, bool FollowLink, TMemoryStream& Into) {
  ReadInputFile(WorkingFolder(), Path, FollowLink, Into);
}

} // namespace tagcarry
