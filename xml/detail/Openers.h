#pragma once

// The one table of markup openers: the only place that decides what the bytes after a "<"
// begin, in the prolog and between an element's children.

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
};

// Decides what the "<" at Less begins. Openers are recognised the moment their last byte is
// seen. In the prolog, "<" and a byte other than "!" or "?" begins the root, and bytes that
// no opener begins with are Unknown; between children, any other "<" begins an ordinary
// element, decided at the first space, "/", ":" or ">" after it.
TOpening ClassifyOpening(const char* Less, const char* End, TPlace Place);

} // namespace tagcarry::xmlread
