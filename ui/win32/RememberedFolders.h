#pragma once

// The three folders the window showed last, kept between starts in the user's roaming
// settings: %APPDATA%\tagcarry\tagcarry.ini, section [Folders], keys New, Old and Result.

#include "carryover/run/RunCommand.h"

#include <string>

namespace tagcarry {

// The settings file; empty when the user's roaming folder cannot be found.
std::wstring RememberedFoldersFile();

// The folders kept in File; a folder never kept reads as an empty text.
TRunFolders ReadRememberedFolders(const std::wstring& File);

// Keeps the folders in File, creating it and its folder when missing. A file that cannot be
// written costs only the memory of the folders: the window goes on.
void WriteRememberedFolders(const std::wstring& File, const TRunFolders& Folders);

// Each remembered folder that still exists, and the default in place of any other.
TRunFolders StartFolders(const TRunFolders& Remembered, const TRunFolders& Defaults);

} // namespace tagcarry
