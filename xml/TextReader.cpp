#include "xml/detail/ByteClass.h"
#include "xml/detail/Readers.h"

#include <cstring>

namespace tagcarry {

namespace xmlread {

namespace {

// What a text run holds beyond a copy of its bytes: a space after a space (the reader keeps
// one of each run), and "&" or a blank after a blank (the only texts decoding changes).
struct TTextShape {
  bool SpaceRun = false;
  bool Decodes = false;
};

TTextShape ShapeOf(const char* P, const char* End) {
  TTextShape shape;
  bool afterBlank = false;
  bool afterSpace = false;
  for (; P < End; ++P) {
    const bool blank = xmlbytes::Is(*P, xmlbytes::TextBlank);
    const bool space = *P == ' ';
    shape.SpaceRun = shape.SpaceRun || (space && afterSpace);
    shape.Decodes = shape.Decodes || *P == '&' || (blank && afterBlank);
    afterBlank = blank;
    afterSpace = space;
  }
  return shape;
}

// Copies the run, keeping one space of each run of spaces.
std::string CollapseSpaces(const char* P, const char* End) {
  std::string text(static_cast<std::size_t>(End - P), '\0');
  char* out = text.data();
  bool afterSpace = false;
  for (; P < End; ++P) {
    if (*P == ' ' && afterSpace)
      continue;
    afterSpace = *P == ' ';
    *out++ = *P;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

} // namespace

std::string ReadTextRun(TCursor& Cursor, TXmlDocument* Document) {
  const TSegment segment(Cursor, Document);
  const char* from = Cursor.P;
  const void* less = std::memchr(from, '<', static_cast<std::size_t>(Cursor.End - from));
  const char* stop = less ? static_cast<const char*>(less) : Cursor.End;
  if (less)
    segment.Through(stop);
  else
    segment.ToEnd();
  Cursor.P = stop;
  const TTextShape shape = ShapeOf(from, stop);
  std::string text = shape.SpaceRun ? CollapseSpaces(from, stop) : std::string(from, stop);
  // Our decoders give back a text without "&" and without two blanks in a row unchanged.
  if (shape.Decodes || (DecodeHook != EntityDecode && DecodeHook != PlainDecode))
    DecodeText(text, true);
  return text;
}

void ReadText(TCursor& Cursor, TXmlElemText& Node, TXmlDocument* Document) {
  Node.Value = ReadTextRun(Cursor, Document);
  if (Document)
    Document->DoValueParsed("", Node.Value);
}

} // namespace xmlread

void TXmlElemText::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  xmlread::ReadFromStream(Stream,
                          [&](xmlread::TCursor& Cursor) { ReadText(Cursor, *this, Document); });
}

} // namespace tagcarry
