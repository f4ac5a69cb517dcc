#pragma once

// The system's part of opening a folder inside another one, for OpenSubfolder.

#include "platform/FileSystem.h"

#include <memory>
#include <string>

namespace tagcarry {

// Opens Name inside Parent, which is not Missing, as the folder Path (links followed). A
// folder that cannot be opened comes back with its Failure, Missing when nothing is there.
std::shared_ptr<TFolder> OpenFolderInside(const TFolder& Parent, const std::string& Name,
                                          std::string Path);

} // namespace tagcarry
