#pragma once

// Texts that both windows, the Qt one and the native Windows one, say in their own words
// where the run command's are meant for the command line.

#include "carryover/run/RunCommand.h"

#include <string>

namespace tagcarry {

// The refusal of a run whose new or old folder is missing.
inline std::string MissingFolderText(TSourceFolder Which, const std::string& Folder) {
  return (Which == TSourceFolder::New ? "Папка новой версии не найдена: "
                                      : "Папка старой версии не найдена: ") +
         Folder;
}

} // namespace tagcarry
