#pragma once

// Folder paths as the run keeps them: ending with the path delimiter, so that a name is
// appended to them as it is.

#include "platform/PathDelimiter.h"

#include <string>

namespace tagcarry {

// Folder with the delimiter added when it does not end with one ("" becomes the root).
inline std::string WithTrailingDelimiter(std::string Folder) {
  if (Folder.empty() || !IsPathDelimiter(Folder.back()))
    Folder += PathDelimiter;
  return Folder;
}

} // namespace tagcarry
