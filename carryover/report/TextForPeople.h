#pragma once

// Mod texts made readable: the files hold bytes in their own character set, with numeric
// references for some letters; people read UTF-8 with every reference decoded. Only the
// report uses this; result files are never re-encoded.

#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

enum class TCharset { Utf8, Cp1251, Latin1, Cp1252, Cp1250 };

// The charset named "utf-8", "cp1251", "latin1", "cp1252" or "cp1250" (the --report-charset
// values), or none.
std::optional<TCharset> CharsetNamed(std::string_view Name);

// The Windows charset a language's texts are written in when a file does not say otherwise:
// Windows-1250 for Central European languages, Windows-1252 for Western ones, Windows-1251
// for Cyrillic ones and for every language not known.
TCharset LanguageCharset(std::string_view Language);

// How a file's texts are meant: UTF-8 when its bytes are valid UTF-8 holding non-ASCII
// letters, or are pure ASCII under a declaration that says UTF-8; otherwise the charset of
// the carried Language, since mods that declare ISO-8859-1 mostly write their texts as
// Windows bytes or as references carrying Windows values.
TCharset GuessCharset(std::string_view FileBytes, std::string_view Language = "Russian");

// Value (bytes as the document holds them) in UTF-8: bytes read in Charset, references
// decoded (&#192; below 256 is a byte of Charset, from 256 on a Unicode character). A value
// whose bytes are valid UTF-8 with non-ASCII letters is read as UTF-8 whatever Charset says.
std::string TextForPeople(std::string_view Value, TCharset Charset);

// How a file's texts are read to be compared: in the charset asked for, or else the one its
// bytes suggest, guessed when first needed. The bytes must outlive the guess.
class TFileCharset {
public:
  TFileCharset() = default;
  explicit TFileCharset(std::string_view Bytes, std::optional<TCharset> Asked = std::nullopt)
      : Bytes(Bytes), Asked(Asked) {}

  TCharset Reading() const { return Asked ? *Asked : Guessed(); }
  // What the bytes suggest, whatever was asked.
  TCharset Guessed() const;

private:
  std::string_view Bytes;
  std::optional<TCharset> Asked;
  mutable std::optional<TCharset> Guess;
};

// True when A and B, two values of one file, are the same text: the same characters once
// references are decoded, however each is spelt.
bool SameText(std::string_view A, std::string_view B, const TFileCharset& Charset);

} // namespace tagcarry
