#pragma once

// Lets the user choose a folder in a modal folder dialog that opens with a given folder
// selected.

#include "ui/FolderDialog.h"

#include <string>

namespace tagcarry {

// Shows the dialog with Title, the folder tree below RootFolder (empty: the whole file
// system) and Path selected. True when a folder was chosen: Path then holds it, without a
// trailing "/" except for "/" itself. False when cancelled or not shown: Path is unchanged.
bool BrowseForFolder(const std::string& Title, const std::u16string& RootFolder, std::string& Path);

} // namespace tagcarry
