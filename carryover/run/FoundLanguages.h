#pragma once

// The languages a mod's texts are written in, for a window's choice of the carried one.

#include <string>
#include <vector>

namespace tagcarry {

// "Russian" first, then the names of the language elements (the plain or structured
// elements beside a record's "Tag") found in the ".xml" files of NewDir, sorted, each once.
// Called while a window waits: only the first 50 ".xml" files met are read, and a file that
// cannot be read or parsed is passed over. A missing folder gives just "Russian".
std::vector<std::string> LanguagesIn(const std::string& NewDir);

} // namespace tagcarry
