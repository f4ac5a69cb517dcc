#pragma once

// Lets the user choose a folder in the shell's folder browse dialog, opened with a given
// folder selected.

#include <string>

#include <windows.h>

namespace tagcarry {

// The folder to select when the dialog opens (UTF-8); the callback reads it.
extern thread_local std::string PickerStartPath;

// Shows the dialog, owned by Owner, with Title, the folder tree below RootFolder (empty: the
// whole tree from the desktop) and Path selected. True when a folder was chosen: Path then
// holds its path as the shell gives it (no trailing "\" except at a drive root). False when
// cancelled or not shown: Path is unchanged.
bool BrowseForFolder(HWND Owner, const std::string& Title, const std::wstring& RootFolder,
                     std::string& Path);

// The dialog's callback: when the dialog is initialised, selects PickerStartPath in it.
// Always returns 0.
int CALLBACK BrowseCallback(HWND Window, UINT Message, LPARAM LParam, LPARAM Data);

} // namespace tagcarry
