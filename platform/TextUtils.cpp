/*
 * Byte-wise helpers for parsing, trimming, comparing and formatting text, none of which depends on
 * the process's locale for letter case. Case folding rests on one table of 256 entries built at
 * compile time, which FoldCase and SameTextIgnoringCase share.
 */
#include "platform/TextUtils.h"

#include "platform/Exceptions.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tagcarry {

namespace {

// Capital -> small pairs of the Windows-1251 letters outside the contiguous А..Я block.
constexpr std::pair<unsigned char, unsigned char> Cp1251Pairs[] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
};

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[b] = static_cast<unsigned char>(b);
  // Each byte starts out as itself, and only capitals are overwritten from here on, so digits,
  // signs and small letters fold to themselves.
  for (int b = 'A'; b <= 'Z'; ++b)
    table[b] = static_cast<unsigned char>(b + 32);
  for (int b = 0xC0; b <= 0xDF; ++b)
    table[b] = static_cast<unsigned char>(b + 32);
  for (auto [capital, small] : Cp1251Pairs)
    table[capital] = small;
  return table;
}

constexpr std::array<unsigned char, 256> FoldTable = MakeFoldTable();

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

void RaiseListIndexError(long long Index) {
  throw EListError(FormatIndex("List index out of bounds (%lld)", Index));
}

int StrToIntDef(std::string_view Text, int Default) {
  std::size_t i = 0;
  while (i < Text.size() && Text[i] == ' ')
    ++i;
  bool hex = false;
  if (i < Text.size() && (Text[i] == 'x' || Text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < Text.size() && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Catches empty text, text of spaces alone and a bare prefix such as "0x".
  if (i == Text.size())
    return Default;
  std::uint64_t value = 0;
  for (; i < Text.size(); ++i) {
    const int digit =
        hex ? HexDigit(Text[i]) : (Text[i] >= '0' && Text[i] <= '9' ? Text[i] - '0' : -1);
    if (digit < 0)
      return Default;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so value is at most 0xFFFFFFFF before the next step and the 64-bit
    // product cannot overflow, however long the text is.
    if (value > (hex ? 0xFFFFFFFFull : 0x7FFFFFFFull))
      return Default;
  }
  // Hexadecimal values above 0x7FFFFFFF come out negative: "xFFFFFFFF" gives -1.
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

std::string TrimBytes(std::string_view Text) {
  std::size_t first = 0, last = Text.size();
  // Compared as unsigned, since bytes from 0x80 up could otherwise count as negative and be
  // trimmed like blanks.
  while (first < last && static_cast<unsigned char>(Text[first]) <= 32)
    ++first;
  while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 32)
    --last;
  return std::string(Text.substr(first, last - first));
}

std::string AsciiLowerCase(std::string_view Text) {
  std::string result(Text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c + 32);
  return result;
}

unsigned char FoldCase(unsigned char Byte) {
  return FoldTable[Byte];
}

bool SameTextIgnoringCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  // One byte is compared with one byte, which is why different lengths can be ruled out first.
  // 0xC0 and 0xE0 both fold to 0xE0 and so match.
  for (std::size_t i = 0; i < A.size(); ++i)
    if (FoldTable[static_cast<unsigned char>(A[i])] != FoldTable[static_cast<unsigned char>(B[i])])
      return false;
  return true;
}

std::string FormatIndex(const char* Format, long long Value) {
  char buffer[128];
  // Format must hold exactly one conversion, for a long long (%lld). A result longer than 127
  // bytes is cut there.
  std::snprintf(buffer, sizeof buffer, Format, Value);
  return buffer;
}

} // namespace tagcarry
