#pragma once

// UTF-8 <-> UTF-16 for the wide system calls of Windows. Text is UTF-8 everywhere else in
// the program; this is the one place that converts it, and it is called only at the edge,
// right where a wide call is made or its result comes back.

#include <string>
#include <string_view>

namespace tagcarry {

// Bytes that are not valid UTF-8 become U+FFFD.
std::wstring Utf8ToWide(std::string_view Text);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view Text);

} // namespace tagcarry
