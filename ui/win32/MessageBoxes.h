#pragma once

// The window's message boxes: the plain one, the warning and the error box of a failure.

#include <exception>
#include <string>

#include <windows.h>

namespace tagcarry {

// The caption of the plain and the error box.
inline constexpr const char* ApplicationTitle = "tagcarry";

// An OK button and no icon.
void ShowPlainMessage(HWND Owner, const std::string& Text);
// The warning icon, the caption "Warning" and one OK button that is the default.
void ShowWarningMessage(HWND Owner, const std::string& Text);
// The failure's message; when it concerns a file, the file and what was being done with it.
void ShowFailureMessage(HWND Owner, const std::exception& Failure);

} // namespace tagcarry
