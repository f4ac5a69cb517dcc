/*
 * Keeps a run's folders and cuts the new-version root off a path by its length.
 */
#include "carryover/RunState.h"

namespace tagcarry {

std::string ResultRoot;
std::int32_t NewRootLength = 0;
std::string OldRoot;

std::string RelativeFolder(const std::string& Folder) {
  const auto skip = static_cast<std::size_t>(NewRootLength);
  return Folder.size() > skip ? Folder.substr(skip) : std::string();
}

} // namespace tagcarry
