/*
 * Turns bytes of several charsets into UTF-8 and resolves references such as "&lt;" on the way.
 * GuessCharset judges a whole file by its bytes first and by its language second; TextForPeople
 * then converts one value in the charset it is given. It copies plain ASCII in runs and leaves
 * every other character to AppendCharacterAt, which reads a reference, a UTF-8 sequence or a
 * single byte mapped by ByteIn. Input that cannot be read raises nothing: a bad UTF-8 byte becomes
 * U+FFFD and an unknown reference stays as written.
 */
#include "carryover/TextForPeople.h"

#include "platform/TextUtils.h"

#include <array>
#include <cstdint>

namespace tagcarry {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Windows-1251 bytes 0x80..0xBF; from 0xC0 on the letters А..я follow in order.
constexpr std::array<char16_t, 64> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Windows-1252 bytes 0x80..0x9F; from 0xA0 on it is ISO-8859-1.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Windows-1250 bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> Cp1250High = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Gives the code point of one byte in a single-byte charset. Windows-1251 is what remains after
// the switch, so Utf8 would be treated as that too; the callers here rule it out first.
char32_t ByteIn(TCharset Charset, unsigned char Byte) {
  if (Byte < 0x80 || Charset == TCharset::Latin1)
    return Byte;
  switch (Charset) {
  case TCharset::Cp1252:
    return Byte >= 0xA0 ? Byte : Cp1252High[Byte - 0x80];
  case TCharset::Cp1250:
    return Cp1250High[Byte - 0x80];
  default:
    break;
  }
  // 0xC0 gives U+0410 and 0xFF gives 0x0410 + 0x3F = U+044F, the last letter of the run.
  if (Byte >= 0xC0)
    return 0x0410 + (Byte - 0xC0);
  return Cp1251High[Byte - 0x80];
}

// Each byte after the first carries six bits. U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x16 =
// 0x96. The range is not checked here, so C must already be a valid code point.
void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at Text[At], or 0.
std::size_t Utf8SequenceAt(std::string_view Text, std::size_t At) {
  const auto lead = static_cast<unsigned char>(Text[At]);
  // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms,
  // and from 0xF5 on the code point would pass U+10FFFF.
  std::size_t length = lead < 0x80   ? 1
                       : lead < 0xC2 ? 0
                       : lead < 0xE0 ? 2
                       : lead < 0xF0 ? 3
                       : lead < 0xF5 ? 4
                                     : 0;
  // Must come before the loop: a sequence cut off by the end of the text is refused without
  // reading past it.
  if (length == 0 || At + length > Text.size())
    return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(Text[At + i]) & 0xC0) != 0x80)
      return 0;
  if (length == 1)
    return 1;
  const auto second = static_cast<unsigned char>(Text[At + 1]);
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

bool IsValidCodePoint(std::int64_t C) {
  // Zero is refused as well, so "&#0;" stays in the text as written.
  return C > 0 && C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
}

// The character a reference "&...;" stands for, or none when it is not one we know.
std::optional<char32_t> Referenced(std::string_view Body, TCharset Charset) {
  if (Body.size() < 2 || Body[0] != '#') {
    const std::string name = AsciiLowerCase(Body);
    if (name == "lt")
      return U'<';
    if (name == "gt")
      return U'>';
    if (name == "amp")
      return U'&';
    if (name == "quot")
      return U'"';
    if (name == "apos")
      return U'\'';
    return std::nullopt;
  }
  const bool hex = Body[1] == 'x' || Body[1] == 'X';
  const std::string_view digits = Body.substr(hex ? 2 : 1);
  // Refuses "&#;" and "&#x;", and keeps the sum below from overflowing: eight hexadecimal digits
  // reach 0xFFFFFFFF at most. Leading zeros count as digits.
  if (digits.empty() || digits.size() > 8)
    return std::nullopt;
  std::int64_t number = 0;
  for (const char d : digits) {
    // Stays -1 for a character that is no digit of the base, so "&#1F;" is refused while "&#x1F;"
    // is read. Setting bit 0x20 makes a capital letter small, so "F" and "f" both give 15.
    int value = -1;
    if (d >= '0' && d <= '9')
      value = d - '0';
    else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f')
      value = (d | 0x20) - 'a' + 10;
    if (value < 0)
      return std::nullopt;
    number = number * (hex ? 16 : 10) + value;
  }
  if (!IsValidCodePoint(number))
    return std::nullopt;
  // In a single-byte file a small number means a byte of that charset: "&#207;" is 0xCF, in
  // Windows-1251 U+041F. In a UTF-8 file the same reference is U+00CF.
  if (number < 256 && Charset != TCharset::Utf8)
    return ByteIn(Charset, static_cast<unsigned char>(number));
  return static_cast<char32_t>(number);
}

// Pure ASCII and an empty text give false, because they read alike in all these charsets and tell
// nothing. A single bad sequence refuses the whole text.
bool ValidUtf8WithNonAscii(std::string_view Bytes) {
  bool nonAscii = false;
  for (std::size_t i = 0; i < Bytes.size();) {
    const std::size_t length = Utf8SequenceAt(Bytes, i);
    if (length == 0)
      return false;
    nonAscii |= length > 1;
    i += length;
  }
  return nonAscii;
}

bool DeclaresUtf8(std::string_view Bytes) {
  // Without a "?>" find gives npos and the whole text is searched. The declaration must start at
  // the first byte; GuessCharset has dealt with a byte order mark before it asks.
  const std::string head = AsciiLowerCase(Bytes.substr(0, Bytes.find("?>")));
  if (!head.starts_with("<?xml"))
    return false;
  return head.find("encoding=\"utf-8\"") != std::string::npos ||
         head.find("encoding='utf-8'") != std::string::npos;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::size_t PlainAsciiRun(std::string_view Text, std::size_t From) {
  // Stops at "&" too, since a reference may begin there. The run may be empty.
  std::size_t end = From;
  while (end < Text.size() && static_cast<unsigned char>(Text[end]) < 0x80 && Text[end] != '&')
    ++end;
  return end - From;
}

// Appends the character at Text[At] (a reference, a byte of Charset or a UTF-8 sequence);
// gives the position after it.
std::size_t AppendCharacterAt(std::string& Out, std::string_view Text, std::size_t At,
                              TCharset Charset) {
  if (Text[At] == '&') {
    const std::size_t semicolon = Text.find(';', At + 1);
    // Keeps a bare "&" from pairing with a far semicolon. The longest reference that Referenced
    // accepts, such as "&#x0010FFFF;", has its semicolon 11 places after the "&" and fits.
    if (semicolon != std::string_view::npos && semicolon - At <= 12) {
      if (const auto c = Referenced(Text.substr(At + 1, semicolon - At - 1), Charset)) {
        AppendUtf8(Out, *c);
        return semicolon + 1;
      }
    }
  }
  // A "&" that begins no known reference also comes here and is written as itself. Each way out
  // moves at least one byte on, which is what ends the loop in TextForPeople.
  if (Charset != TCharset::Utf8) {
    AppendUtf8(Out, ByteIn(Charset, static_cast<unsigned char>(Text[At])));
    return At + 1;
  }
  const std::size_t length = Utf8SequenceAt(Text, At);
  // Only one byte is skipped, so that reading resumes at the next one: E2 82 41 gives two
  // replacement characters and then "A".
  if (length == 0) {
    AppendUtf8(Out, Replacement);
    return At + 1;
  }
  Out.append(Text.substr(At, length));
  return At + length;
}

} // namespace

std::optional<TCharset> CharsetNamed(std::string_view Name) {
  const std::string name = AsciiLowerCase(Name);
  if (name == "utf-8" || name == "utf8")
    return TCharset::Utf8;
  if (name == "cp1251" || name == "windows-1251")
    return TCharset::Cp1251;
  if (name == "latin1" || name == "iso-8859-1")
    return TCharset::Latin1;
  if (name == "cp1252" || name == "windows-1252")
    return TCharset::Cp1252;
  if (name == "cp1250" || name == "windows-1250")
    return TCharset::Cp1250;
  return std::nullopt;
}

TCharset LanguageCharset(std::string_view Language) {
  static constexpr std::string_view CentralEuropean[] = {
      "polish", "czech", "slovak", "hungarian", "slovenian", "croatian", "romanian", "bosnian"};
  static constexpr std::string_view Western[] = {
      "english", "german",    "french",    "spanish",    "italian",   "portuguese", "dutch",
      "danish",  "norwegian", "swedish",   "finnish",    "icelandic", "catalan",    "basque",
      "irish",   "galician",  "brazilian", "indonesian", "malay",     "afrikaans"};
  const std::string name = AsciiLowerCase(Language);
  // Compares whole names in lower case: "Polish" is found, but a short form such as "pl" is not
  // and ends at Windows-1251.
  const auto in = [&](const auto& Names) {
    for (const std::string_view known : Names)
      if (name == known)
        return true;
    return false;
  };
  if (in(CentralEuropean))
    return TCharset::Cp1250;
  if (in(Western))
    return TCharset::Cp1252;
  return TCharset::Cp1251; // Russian, Ukrainian, Bulgarian..., and every language not known
}

TCharset GuessCharset(std::string_view FileBytes, std::string_view Language) {
  const TCharset byLanguage = LanguageCharset(Language);
  // The order of the tests matters. Bytes that prove UTF-8 win over the language, and a file with
  // high bytes that are not valid UTF-8 goes by its language whatever it declares.
  if (FileBytes.starts_with(Utf8Bom))
    return TCharset::Utf8;
  if (ValidUtf8WithNonAscii(FileBytes))
    return TCharset::Utf8;
  for (const char byte : FileBytes)
    if (static_cast<unsigned char>(byte) >= 0x80)
      return byLanguage;
  // Reached only by pure ASCII, where the answer still decides how references from "&#128;" to
  // "&#255;" are read.
  return DeclaresUtf8(FileBytes) ? TCharset::Utf8 : byLanguage;
}

// A value that is switched to UTF-8 has its number references read as code points too, since
// Charset is replaced for all of it. The switch holds for this value alone.
std::string TextForPeople(std::string_view Value, TCharset Charset) {
  // A text whose own bytes are UTF-8 in a file of another charset (a line pasted in from
  // elsewhere) reads as UTF-8.
  if (Charset != TCharset::Utf8 && ValidUtf8WithNonAscii(Value))
    Charset = TCharset::Utf8;
  std::string out;
  // Room for growth, as a Cyrillic byte becomes two in UTF-8; a longer result still fits, at the
  // cost of another allocation.
  out.reserve(Value.size() + Value.size() / 2);
  for (std::size_t i = 0; i < Value.size();) {
    // Most text is ASCII without references: copied a run at a time.
    const std::size_t run = PlainAsciiRun(Value, i);
    out.append(Value.substr(i, run));
    i += run;
    if (i < Value.size())
      i = AppendCharacterAt(out, Value, i, Charset);
  }
  return out;
}

} // namespace tagcarry
