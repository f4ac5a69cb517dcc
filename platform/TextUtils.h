#pragma once

#include <string>
#include <string_view>

namespace tagcarry {

// Text helpers over byte strings. No character set conversion happens anywhere.

// Reads Text as a 32-bit integer: leading spaces skipped; "x", "X", "0x" or "0X" make the
// rest hexadecimal (all 32 bits usable, read as signed); decimal must fit 0..2147483647.
// Anything else (trailing bytes, no digits, overflow) gives Default.
int StrToIntDef(std::string_view Text, int Default);

// Removes leading and trailing bytes 0 to 32.
std::string TrimBytes(std::string_view Text);

// Lower-cases "A" to "Z" only.
std::string AsciiLowerCase(std::string_view Text);

// Folds one byte to its small letter: ASCII and the Windows-1251 Cyrillic letters.
unsigned char FoldCase(unsigned char Byte);

// Equality without regard to letter case (ASCII and Windows-1251 Cyrillic letters).
bool SameTextIgnoringCase(std::string_view A, std::string_view B);

// "%d"-style formatting of a message with one integer argument.
std::string FormatIndex(const char* Format, long long Value);

} // namespace tagcarry
