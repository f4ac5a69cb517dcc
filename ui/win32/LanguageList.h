#pragma once

// The language box: an editable combo box whose list is the languages found in the new
// version, filled each time it drops down (the new folder may have changed since).

#include <string>
#include <vector>

#include <windows.h>

namespace tagcarry {

// Replaces the list of Combo with Languages (an empty name left out) and keeps the text typed
// into its box.
void FillLanguageList(HWND Combo, const std::vector<std::string>& Languages);

// The language a run carries: the box's text without surrounding spaces, "Russian" when
// that leaves nothing.
std::string ChosenLanguage(const std::string& BoxText);

} // namespace tagcarry
