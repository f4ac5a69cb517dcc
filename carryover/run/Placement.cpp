#include "carryover/run/Placement.h"

#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

namespace tagcarry {

namespace {

// True when the text of Outer stands in the text of Inner as whole path components: "v1/"
// in "x/v1/res/", never in "out-v1/". Outer ends with a delimiter.
bool TextHolds(const std::string& Inner, const std::string& Outer) {
  const std::string inner = WithNativeDelimiters(Inner), outer = WithNativeDelimiters(Outer);
  if (outer.empty())
    return false;
  for (auto at = inner.find(outer); at != std::string::npos; at = inner.find(outer, at + 1))
    if (at == 0 || IsPathDelimiter(inner[at - 1]) || IsPathDelimiter(outer.front()))
      return true;
  return false;
}

// One of the two folders judged against each other, and how messages name it.
struct TPlaced {
  const std::string& Path;
  const char* Named;
};

// Walks up from Inner (or its deepest existing folder) by identity, looking for Outer.
// Gives the refusal: the placement message when Inner is Outer or lies inside it, the
// system's reason when the walk could not be completed; empty otherwise.
std::string InsideRefusal(const TPlaced& Inner, const TPlaced& Outer) {
  const std::optional<TFileId> outer = FileIdOf(Outer.Path);
  if (!outer)
    return {}; // a folder that does not exist holds nothing
  bool inside = false;
  std::string failure;
  const bool walked = VisitFolderAndAncestors(
      Inner.Path,
      [&](const TFileId& Id) {
        inside = Id == *outer;
        return !inside;
      },
      failure);
  if (inside)
    return PlacementRefusal;
  if (!walked)
    return std::string("cannot look at the ") + Inner.Named + " " + FolderName(Inner.Path) + ": " +
           failure;
  return {};
}

} // namespace

std::string ResultPlacementRefusal(const std::string& NewDir, const std::string& OldDir,
                                   const std::string& ResultDir) {
  if (TextHolds(ResultDir, OldDir))
    return PlacementRefusal;
  const TPlaced result{ResultDir, "result folder"};
  for (const TPlaced source :
       {TPlaced{NewDir, "new version folder"}, TPlaced{OldDir, "old version folder"}})
    for (const std::string& refusal :
         {InsideRefusal(result, source), InsideRefusal(source, result)})
      if (!refusal.empty())
        return refusal;
  return {};
}

bool InsideSources(const std::string& NewDir, const std::string& OldDir, const TFolder& Folder) {
  // By identity: a folder that does not exist holds nothing.
  const auto inside = [&](const std::string& Source) {
    const std::optional<TFileId> source = FileIdOf(Source);
    return source && IsSameOrInside(Folder, *source);
  };
  return inside(NewDir) || inside(OldDir);
}

} // namespace tagcarry
