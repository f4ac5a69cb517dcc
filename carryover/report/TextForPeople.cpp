#include "carryover/report/TextForPeople.h"

#include "carryover/carry/CharsetConversion.h"
#include "platform/TextUtils.h"

#include <array>
#include <cstdint>

namespace tagcarry {

namespace {

constexpr char32_t Replacement = 0xFFFD;

char32_t ByteIn(TCharset Charset, unsigned char Byte) {
  switch (Charset) {
  case TCharset::Latin1:
    return CharOfByte(TByteCharset::Latin1, Byte);
  case TCharset::Cp1252:
    return CharOfByte(TByteCharset::Cp1252, Byte);
  case TCharset::Cp1250:
    return CharOfByte(TByteCharset::Cp1250, Byte);
  default:
    return CharOfByte(TByteCharset::Cp1251, Byte);
  }
}

// True when Bytes hold some non-ASCII byte and all of them read as UTF-8.
bool ValidUtf8WithNonAscii(std::string_view Bytes) {
  return HasHighBytes(Bytes) && IsValidUtf8(Bytes);
}

bool IsValidCodePoint(std::int64_t C) {
  return C > 0 && C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF);
}

// The character a reference "&...;" stands for, or none when it is not one we know. The
// charset, asked of Charset(), matters only for numbers below 256.
template <class TCharsetOf>
std::optional<char32_t> Referenced(std::string_view Body, const TCharsetOf& Charset) {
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
  if (digits.empty() || digits.size() > 8)
    return std::nullopt;
  std::int64_t number = 0;
  for (const char d : digits) {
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
  if (number < 256 && Charset() != TCharset::Utf8)
    return ByteIn(Charset(), static_cast<unsigned char>(number));
  return static_cast<char32_t>(number);
}

bool DeclaresUtf8(std::string_view Bytes) {
  const std::string head = AsciiLowerCase(Bytes.substr(0, Bytes.find("?>")));
  if (!head.starts_with("<?xml"))
    return false;
  return head.find("encoding=\"utf-8\"") != std::string::npos ||
         head.find("encoding='utf-8'") != std::string::npos;
}

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::size_t PlainAsciiRun(std::string_view Text, std::size_t From) {
  std::size_t end = From;
  while (end < Text.size() && static_cast<unsigned char>(Text[end]) < 0x80 && Text[end] != '&')
    ++end;
  return end - From;
}

// The character at Text[At] (a reference, a byte of the charset or a UTF-8 sequence); moves
// At past it. The charset is asked of Charset() only when it matters.
template <class TCharsetOf>
char32_t CharacterAt(std::string_view Text, std::size_t& At, const TCharsetOf& Charset) {
  const auto byte = static_cast<unsigned char>(Text[At]);
  if (byte == '&') {
    const std::size_t semicolon = Text.find(';', At + 1);
    if (semicolon != std::string_view::npos && semicolon - At <= 12) {
      if (const auto c = Referenced(Text.substr(At + 1, semicolon - At - 1), Charset)) {
        At = semicolon + 1;
        return *c;
      }
    }
  }
  if (byte < 0x80 || Charset() != TCharset::Utf8) {
    ++At;
    return ByteIn(byte < 0x80 ? TCharset::Latin1 : Charset(), byte);
  }
  const std::size_t length = Utf8SequenceAt(Text, At);
  if (length == 0) {
    ++At;
    return Replacement;
  }
  char32_t c = byte & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(Text[At + i]) & 0x3F);
  At += length;
  return c;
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
  if (FileBytes.starts_with(Utf8Bom))
    return TCharset::Utf8;
  if (HasHighBytes(FileBytes))
    return IsValidUtf8(FileBytes) ? TCharset::Utf8 : byLanguage;
  return DeclaresUtf8(FileBytes) ? TCharset::Utf8 : byLanguage;
}

std::string TextForPeople(std::string_view Value, TCharset Charset) {
  // A text whose own bytes are UTF-8 in a file of another charset (a line pasted in from
  // elsewhere) reads as UTF-8.
  if (Charset != TCharset::Utf8 && ValidUtf8WithNonAscii(Value))
    Charset = TCharset::Utf8;
  std::string out;
  out.reserve(Value.size() + Value.size() / 2);
  for (std::size_t i = 0; i < Value.size();) {
    // Most text is ASCII without references: copied a run at a time.
    const std::size_t run = PlainAsciiRun(Value, i);
    out.append(Value.substr(i, run));
    i += run;
    if (i < Value.size())
      AppendUtf8(out, CharacterAt(Value, i, [Charset] { return Charset; }));
  }
  return out;
}

TCharset TFileCharset::Guessed() const {
  if (!Guess)
    Guess = GuessCharset(Bytes);
  return *Guess;
}

bool SameText(std::string_view A, std::string_view B, const TFileCharset& Charset) {
  if (A == B)
    return true;
  // Without references, two spellings of one text in one file are the same bytes.
  if (A.find('&') == std::string_view::npos && B.find('&') == std::string_view::npos)
    return false;
  // Character by character, so that texts that differ early cost little.
  const auto charset = [&Charset] { return Charset.Reading(); };
  std::size_t a = 0;
  std::size_t b = 0;
  while (a < A.size() && b < B.size())
    if (CharacterAt(A, a, charset) != CharacterAt(B, b, charset))
      return false;
  return a == A.size() && b == B.size();
}

} // namespace tagcarry
