#include "xml/detail/ByteClass.h"
#include "xml/detail/Readers.h"

#include <cstring>

namespace tagcarry {

namespace xmlread {

namespace {

using xmlbytes::Is;

[[noreturn]] void FailUnexpected(const TCursor& Cursor, const char* At) {
  Cursor.Fail(At, std::string("Invalid XML Element: Unexpected character in properties "
                              "declaration (") +
                      *At + " found).");
}

[[noreturn]] void FailNoQuote(const TCursor& Cursor, const char* At) {
  Cursor.Fail(At, std::string("Invalid XML Element: Unexpected character in property "
                              "declaration. Expecting \" or ' but ") +
                      *At + " found.");
}

// One attribute as read so far.
struct TAttribute {
  std::string_view Prefix;
  std::string_view Name;
  const char* Value = nullptr; // its first byte, once its quote was read
  const char* Close = nullptr; // its closing quote
};

// Reads a name, with the prefixes before it, and the "=" after it; gives the byte after
// "=", or End when the data ended first.
const char* ReadName(const TCursor& Cursor, const char* P, TAttribute& Attribute) {
  for (;;) {
    const char* stop = P;
    while (stop < Cursor.End && Is(*stop, xmlbytes::AttributeName))
      ++stop;
    Attribute.Name = std::string_view(P, static_cast<std::size_t>(stop - P));
    if (stop == Cursor.End || *stop == '=')
      return stop == Cursor.End ? stop : stop + 1;
    if (*stop != ':')
      FailUnexpected(Cursor, stop);
    Attribute.Prefix = Attribute.Name;
    Attribute.Name = {};
    P = stop + 1;
  }
}

// Reads the quoted value from its opening quote; false when the data ends first.
bool ReadValue(const TCursor& Cursor, const char* P, TAttribute& Attribute) {
  if (P == Cursor.End)
    return false;
  if (*P != '"' && *P != '\'')
    FailNoQuote(Cursor, P);
  const void* close = std::memchr(P + 1, *P, static_cast<std::size_t>(Cursor.End - P - 1));
  if (!close)
    return false;
  Attribute.Value = P + 1;
  Attribute.Close = static_cast<const char*>(close);
  return true;
}

void AddAttribute(const TCursor& Cursor, const TAttribute& Attribute, TXmlProps* Target,
                  TXmlElem* Owner) {
  const std::string_view value(Attribute.Value,
                               static_cast<std::size_t>(Attribute.Close - Attribute.Value));
  TXmlProps& props = Target ? *Target : Owner->Props();
  TXmlArena& arena = props.Arena();
  TXmlProp* prop = props.Add(Attribute.Name, {});
  const bool mayChange = value.find('&') != std::string_view::npos;
  prop->Value.Adopt(DecodeInto(Cursor, arena, value, false, mayChange, true));
  prop->NameSpace.Adopt(TXmlArena::NameAt(arena.Name(Attribute.Prefix)));
}

} // namespace

void ReadAttributes(TCursor& Cursor, TXmlProps* Target, TXmlElem* Owner) {
  for (;;) {
    const char* p = xmlbytes::SkipClass(Cursor.P, Cursor.End, xmlbytes::MarkupBlank);
    Cursor.P = p;
    if (p == Cursor.End || *p == '/' || *p == '>' || *p == '?')
      return;
    if (!Is(*p, xmlbytes::AttributeName))
      FailUnexpected(Cursor, p);
    // At the end of the data a half-read attribute is dropped.
    TAttribute attribute;
    if (!ReadValue(Cursor, ReadName(Cursor, p, attribute), attribute)) {
      Cursor.P = Cursor.End;
      return;
    }
    AddAttribute(Cursor, attribute, Target, Owner);
    Cursor.P = attribute.Close + 1;
  }
}

} // namespace xmlread

void TXmlProps::LoadFromStream(TStream& Stream) {
  xmlread::ReadFromStream(Stream,
                          [&](xmlread::TCursor& Cursor) { ReadAttributes(Cursor, this, nullptr); });
}

} // namespace tagcarry
