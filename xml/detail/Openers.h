#pragma once

// The one table of markup openers: the only place that decides what the bytes after a "<"
// begin, in the prolog and between an element's children.

#include "xml/detail/ByteClass.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tagcarry::xmlread {

enum class TMarkup : std::uint8_t {
  Comment,
  CData,
  DocType,
  Sheet,
  Header,
  EndTag,
  Element, // any other "<": an ordinary element (in the prolog: the root)
  Text,    // no markup at all: a text run
  Unknown, // in the prolog, "<!" or "<?" that no opener begins with
  Cut,     // the data ended before the opening was decided
};

struct TOpener {
  std::string_view Text;
  TMarkup Kind;
  bool BlankAfter; // counts only with a markup blank right after Text
  bool InProlog;   // recognised before the root element
  bool InContent;  // recognised between an element's children
};

inline constexpr TOpener Openers[] = {
    {"<!--", TMarkup::Comment, false, true, true},
    {"<![CDATA[", TMarkup::CData, false, true, true},
    {"<!DOCTYPE", TMarkup::DocType, false, true, false},
    {"<?xml-stylesheet", TMarkup::Sheet, false, true, false},
    {"<?xml", TMarkup::Header, true, true, false},
    {"</", TMarkup::EndTag, false, false, true},
};

// The opener a markup node's own reader expects to stand on.
constexpr std::string_view OpenerOf(TMarkup Kind) {
  for (const TOpener& opener : Openers)
    if (opener.Kind == Kind)
      return opener.Text;
  return "<";
}

enum class TPlace { Prolog, Content };

struct TOpening {
  TMarkup Kind;
  const char* Last; // the byte that decided it: the last one looked at
  // For an element's tag, when the scan saw it: the first byte after "<" that ends the name.
  const char* NameStop = nullptr;
};

// Decides what the "<" at Less begins. Openers are recognised the moment their last byte is
// seen. In the prolog, "<" and a byte other than "!" or "?" begins the root, and bytes that
// no opener begins with are Unknown; between children, any other "<" begins an ordinary
// element, decided at the first space, "/", ":" or ">" after it.
TOpening ClassifyOpening(const char* Less, const char* End, TPlace Place);

// What may follow "<" and the byte after it: no opener (most "<" begin an element's tag),
// a two-byte opener complete already (an end tag), or openers still to be followed.
enum TSecond : std::uint8_t { NoOpenerFollows, TwoByteOpener, OpenersFollow };
constexpr std::array<TSecond, 256> MakeSecondBytes() {
  std::array<TSecond, 256> table{};
  for (const TOpener& opener : Openers) {
    TSecond& entry = table[static_cast<unsigned char>(opener.Text[1])];
    entry = opener.Text.size() == 2 && !opener.BlankAfter ? TwoByteOpener : OpenersFollow;
  }
  return table;
}
inline constexpr std::array<TSecond, 256> SecondBytes = MakeSecondBytes();

// An end tag's opener is complete with its second byte.
inline constexpr std::string_view EndTagOpener = OpenerOf(TMarkup::EndTag);
static_assert(EndTagOpener.size() == 2 &&
              SecondBytes[static_cast<unsigned char>(EndTagOpener[1])] == TwoByteOpener);

// ClassifyOpening between children, where nearly every "<" begins an element's tag or an end
// tag: those two are decided here, in line, and the rest by ClassifyOpening.
inline TOpening ClassifyInContent(const char* Less, const char* End) {
  if (End - Less >= 2) {
    if (SecondBytes[static_cast<unsigned char>(Less[1])] == NoOpenerFollows) {
      // What ends a name is what decides an element, but for the blanks other than space.
      const char* nameStop = xmlbytes::FindClass(Less + 1, End, xmlbytes::TagNameStop);
      if (nameStop != End && xmlbytes::Is(*nameStop, xmlbytes::OpeningStop))
        return {TMarkup::Element, nameStop, nameStop};
      const char* stop = xmlbytes::FindClass(nameStop, End, xmlbytes::OpeningStop);
      return {stop == End ? TMarkup::Cut : TMarkup::Element, stop, nameStop};
    }
    if (Less[1] == EndTagOpener[1])
      return {TMarkup::EndTag, Less + 1};
  }
  return ClassifyOpening(Less, End, TPlace::Content);
}

} // namespace tagcarry::xmlread
