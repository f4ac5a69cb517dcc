#pragma once

// Values kept in the window's settings file, one section and key each, letter for letter
// whatever the system's code page.

#include <string>

namespace tagcarry {

// The value under Section and Key; empty when none was kept.
std::string ReadProfileValue(const std::wstring& File, const wchar_t* Section, const wchar_t* Key);

// Keeps Value under Section and Key, creating File and its folder when missing. A file that
// cannot be written costs only what it would have kept: the window goes on.
void WriteProfileValue(const std::wstring& File, const wchar_t* Section, const wchar_t* Key,
                       const std::string& Value);

} // namespace tagcarry
