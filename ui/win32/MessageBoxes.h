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
// The warning icon, the caption "Warning" and one OK button that is the default; Details,
// when given, after a blank line (the system's box has no details button).
void ShowWarningMessage(HWND Owner, const std::string& Text, const std::string& Details = {});
// The failure's message; when it concerns a file, the file (with the line and column where
// reading failed, when known) and what was being done with it. Control bytes are shown as
// \xNN.
void ShowFailureMessage(HWND Owner, const std::exception& Failure);

} // namespace tagcarry
