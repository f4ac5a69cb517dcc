#pragma once

// Paths for the wide file calls: UTF-8 in, UTF-16 out, with "\\?\" in front when the path
// is too long for the plain form, so that folders deeper than 260 characters work.

#include <string>

namespace tagcarry {

std::wstring WidePath(const std::string& Path);

// The system's text for an error code of GetLastError(), in UTF-8, without the line end.
std::string WindowsErrorText(unsigned long Code);

} // namespace tagcarry
