#pragma once

// Texts moved between files of different charsets: the single-byte charsets mods are written
// in, UTF-8 checks, and a carried text made fit for the file it goes into.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

enum class TByteCharset { Cp1250, Cp1251, Cp1252, Latin1 };

// The charset named "cp1250", "cp1251", "cp1252" or "latin1" (the --old-charset values, also
// as "windows-125x" and "iso-8859-1"), or none.
std::optional<TByteCharset> ByteCharsetNamed(std::string_view Name);

// The character a byte stands for in Charset; U+FFFD for a byte the charset leaves unused.
char32_t CharOfByte(TByteCharset Charset, unsigned char Byte);

void AppendUtf8(std::string& Out, char32_t C);
// The length of the valid UTF-8 sequence at Text[At], or 0.
std::size_t Utf8SequenceAt(std::string_view Text, std::size_t At);
bool IsValidUtf8(std::string_view Bytes);
bool HasHighBytes(std::string_view Bytes);

// How a single-byte text is meant when its file cannot be trusted to say: Windows-1252 when a
// run of high bytes stands inside a Latin word (an ASCII letter beside it, as in "R\xE9union"),
// else Windows-1251, the Cyrillic of most mods.
TByteCharset GuessTextCharset(std::string_view Text);

// Bytes read in Charset, written as UTF-8; ASCII and references stay as they are.
std::string ByteTextToUtf8(std::string_view Text, TByteCharset Charset);

// What happened to a carried text on its way into the new file.
enum class TRecoding {
  None,      // the bytes fit the file and were copied
  Converted, // single-byte text put into a UTF-8 file, converted to UTF-8
  LeftAsIs,  // UTF-8 text put into a file that is not UTF-8: left as it was
};

// The bytes to carry Text into a file whose texts are UTF-8 (IntoUtf8) or not; Forced, when
// set, is the old files' charset the user named.
std::string FittedText(std::string_view Text, bool IntoUtf8, std::optional<TByteCharset> Forced,
                       TRecoding& Recoding);

} // namespace tagcarry
