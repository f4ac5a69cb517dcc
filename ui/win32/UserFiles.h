#pragma once

// Where the window keeps its own files, apart from the mods' folders: the settings in the
// user's roaming folder, the last run's report in the local one (it is made anew by every
// run and need not follow the user to other machines).

#include <string>

namespace tagcarry {

// %APPDATA%\tagcarry\tagcarry.ini; empty when the user's roaming folder cannot be found.
std::wstring SettingsFile();

// %LOCALAPPDATA%\tagcarry\report.html, its folder created when missing; empty when the
// user's local folder cannot be found.
std::wstring RunReportFile();

// The folder that holds File; empty when File names none.
std::wstring ParentFolder(const std::wstring& File);

} // namespace tagcarry
