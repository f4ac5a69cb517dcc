#pragma once

// Lets the user choose a folder in a modal folder dialog that opens with a given folder
// selected.

#include "ui/FolderDialog.h"

#include <string>

namespace tagcarry {

// The folder to select when the dialog opens; the callback reads it.
extern thread_local std::string PickerStartPath;

// Shows the dialog with Title, the folder tree below RootFolder (empty: the whole file
// system) and Path selected. True when a folder was chosen: Path then holds it, without a
// trailing "/" except for "/" itself. False when cancelled or not shown: Path is unchanged.
bool BrowseForFolder(const std::string& Title, const std::u16string& RootFolder, std::string& Path);

// The dialog's callback: when the dialog is initialised, selects PickerStartPath in it.
// Always returns 0.
int BrowseCallback(TBrowseWindow* Window, unsigned Message, std::intptr_t LParam,
                   std::intptr_t Data);

} // namespace tagcarry
