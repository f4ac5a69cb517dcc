/*
 * Converts single-byte text to UTF-8, checks UTF-8, and decides whether a text needs converting
 * for the file it goes into. FittedText ties the parts together: ASCII passes untouched, then
 * validity as UTF-8 decides between copying and converting, and a conversion uses the forced
 * charset or else a guess from the letters around the high bytes. Conversion maps each byte to a
 * code point and appends that as UTF-8. The functions share only constant tables, so they may be
 * called in any order.
 */
#include "carryover/carry/CharsetConversion.h"

#include "platform/TextUtils.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tagcarry {

namespace {

// Bytes 0x80..0xFF of each charset; 0xFFFD where the charset leaves a byte unused.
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

constexpr std::array<char16_t, 128> Cp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
// Windows-1251 bytes 0x80..0xBF; from 0xC0 on the letters А..я follow in order.
constexpr std::array<char16_t, 64> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

bool IsAsciiLetter(char Byte) {
  return (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z');
}

// The cast matters where char is signed: there the byte 0xE9 is negative and would compare as less
// than 0x80.
bool IsHigh(char Byte) {
  return static_cast<unsigned char>(Byte) >= 0x80;
}

// The position of the first high byte at or after From, or the size; eight bytes at a time,
// since whole files are looked through.
std::size_t NextHighByte(std::string_view Bytes, std::size_t From) {
  // The top bit of each of the eight bytes. The mask is the same in either byte order, so the test
  // does not depend on the platform.
  constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
  std::size_t i = From;
  for (std::uint64_t word = 0; i + 8 <= Bytes.size(); i += 8) {
    // Copied rather than read through a cast pointer, because From can be any offset and the
    // address need not be aligned.
    std::memcpy(&word, Bytes.data() + i, 8);
    if (word & HighBits)
      break;
  }
  // Finds the exact byte within the word that stopped the loop above, or looks through the last
  // bytes, fewer than eight, that fill no word.
  while (i < Bytes.size() && !IsHigh(Bytes[i]))
    ++i;
  return i;
}

} // namespace

std::optional<TByteCharset> ByteCharsetNamed(std::string_view Name) {
  const std::string name = AsciiLowerCase(Name);
  if (name == "cp1250" || name == "windows-1250")
    return TByteCharset::Cp1250;
  if (name == "cp1251" || name == "windows-1251")
    return TByteCharset::Cp1251;
  if (name == "cp1252" || name == "windows-1252")
    return TByteCharset::Cp1252;
  if (name == "latin1" || name == "iso-8859-1")
    return TByteCharset::Latin1;
  return std::nullopt;
}

char32_t CharOfByte(TByteCharset Charset, unsigned char Byte) {
  // Latin1 bytes equal their code points, so that charset is settled here together with ASCII, and
  // the default branch below is left with Cp1251 alone.
  if (Byte < 0x80 || Charset == TByteCharset::Latin1)
    return Byte;
  switch (Charset) {
  case TByteCharset::Cp1250:
    return Cp1250High[Byte - 0x80];
  case TByteCharset::Cp1252:
    return Cp1252High[Byte - 0x80];
  default:
    // The upper 64 bytes need no table: 0xE0 gives 0x0410 + 0x20 = 0x0430, the small letter а.
    return Byte >= 0xC0 ? 0x0410 + (Byte - 0xC0) : Cp1251High[Byte - 0x80];
  }
}

// Picks the shortest form by the size of C, then puts six bits into each continuation byte. U+0416
// takes two bytes: 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96. C must be a code point up to
// U+10FFFF and no surrogate, as no branch checks this.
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

// At must be less than Text.size(), since the lead byte is read before any length check.
std::size_t Utf8SequenceAt(std::string_view Text, std::size_t At) {
  const auto lead = static_cast<unsigned char>(Text[At]);
  // Leads 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms of
  // ASCII, and those from 0xF5 on would pass U+10FFFF, so all of them give 0.
  std::size_t length = lead < 0x80   ? 1
                       : lead < 0xC2 ? 0
                       : lead < 0xE0 ? 2
                       : lead < 0xF0 ? 3
                       : lead < 0xF5 ? 4
                                     : 0;
  // A sequence cut off by the end of the text is invalid, and this test also keeps the loop below
  // within bounds.
  if (length == 0 || At + length > Text.size())
    return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(Text[At + i]) & 0xC0) != 0x80)
      return 0;
  if (length == 1)
    return 1;
  // Only the second byte can reveal these cases: 0xED 0xA0 0x80 has the right shape but would
  // decode to the surrogate U+D800.
  const auto second = static_cast<unsigned char>(Text[At + 1]);
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

bool IsValidUtf8(std::string_view Bytes) {
  // Skips ASCII stretches, so i stands on a high byte whenever the body runs. Empty and pure ASCII
  // input skip the loop and are valid.
  for (std::size_t i = NextHighByte(Bytes, 0); i < Bytes.size(); i = NextHighByte(Bytes, i)) {
    const std::size_t length = Utf8SequenceAt(Bytes, i);
    if (length == 0)
      return false;
    i += length;
  }
  return true;
}

bool HasHighBytes(std::string_view Bytes) {
  return NextHighByte(Bytes, 0) < Bytes.size();
}

// The first run of high bytes with an ASCII letter on either side decides for Cp1252. Runs beside
// spaces, digits or punctuation decide nothing, and a text without high bytes gives Cp1251. Cp1250
// and Latin1 are never guessed, so they have to be named by the caller.
TByteCharset GuessTextCharset(std::string_view Text) {
  for (std::size_t i = 0; i < Text.size();) {
    if (!IsHigh(Text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < Text.size() && IsHigh(Text[end]))
      ++end;
    if ((i > 0 && IsAsciiLetter(Text[i - 1])) || (end < Text.size() && IsAsciiLetter(Text[end])))
      return TByteCharset::Cp1252;
    i = end;
  }
  return TByteCharset::Cp1251;
}

std::string ByteTextToUtf8(std::string_view Text, TByteCharset Charset) {
  std::string out;
  // Two bytes are enough for each character below U+0800. Others, such as the euro sign, take
  // three, and the string may then grow once more.
  out.reserve(Text.size() * 2);
  for (const char byte : Text)
    AppendUtf8(out, CharOfByte(Charset, static_cast<unsigned char>(byte)));
  return out;
}

std::string FittedText(std::string_view Text, bool IntoUtf8, std::optional<TByteCharset> Forced,
                       TRecoding& Recoding) {
  // Set before the first return, so the caller never sees a value left from an earlier text.
  Recoding = TRecoding::None;
  if (!HasHighBytes(Text))
    return std::string(Text);
  // This outranks Forced: a text that is valid UTF-8 is copied as it is, even when the caller
  // named a single-byte charset.
  const bool utf8 = IsValidUtf8(Text);
  if (IntoUtf8 && !utf8) {
    Recoding = TRecoding::Converted;
    return ByteTextToUtf8(Text, Forced ? *Forced : GuessTextCharset(Text));
  }
  if (!IntoUtf8 && utf8)
    Recoding = TRecoding::LeftAsIs;
  return std::string(Text);
}

} // namespace tagcarry
