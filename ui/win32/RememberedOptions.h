#pragma once

// The translator's options the window showed last, kept next to its folders:
// %APPDATA%\tagcarry\tagcarry.ini, section [Options], keys KeepLayout, Language, AcrossFiles
// and KeepGoing.

#include "carryover/run/WindowRun.h"

#include <string>

namespace tagcarry {

// The options kept in File; an option never kept (or an empty File) reads as its default.
TWindowChoices ReadRememberedOptions(const std::wstring& File);

// Keeps the options in File, creating it and its folder when missing; a file that cannot be
// written costs only their memory.
void WriteRememberedOptions(const std::wstring& File, const TWindowChoices& Choices);

} // namespace tagcarry
