#pragma once

// A folder dropped from the file manager onto one of the window's folder boxes.

#include <initializer_list>
#include <string>

#include <windows.h>

#include <shellapi.h>

namespace tagcarry {

// The folder a drop brings: its first item when that is a folder, otherwise the folder that
// holds the item; written as the folder dialog gives a folder (no trailing "\" except at a
// drive root). Empty when the drop holds no item.
std::string DroppedFolder(HDROP Drop);

// Puts the dropped folder into the box of Boxes (children of Window) the drop fell on; a drop
// anywhere else changes nothing. Ends the drop.
void TakeFolderDrop(HDROP Drop, HWND Window, std::initializer_list<HWND> Boxes);

} // namespace tagcarry
