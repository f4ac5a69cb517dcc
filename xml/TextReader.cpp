#include "xml/detail/ByteClass.h"
#include "xml/detail/Readers.h"

namespace tagcarry {

namespace xmlread {

namespace {

// A text run up to its "<", and what it holds beyond a copy of its bytes: a space after a
// space (the reader keeps one of each run), and "&" or a blank after a blank (the only
// texts decoding changes).
struct TTextShape {
  const char* Stop; // the "<" that ends the run, or the end of the data
  bool SpaceRun = false;
  bool Decodes = false;
};

// Looks at every byte of the run once; ordinary bytes are passed over in a tight loop.
TTextShape ShapeOf(const char* From, const char* End) {
  TTextShape shape{End};
  for (const char* p = From;; ++p) {
    p = xmlbytes::FindClass(p, End, xmlbytes::TextBlank | xmlbytes::Escaped);
    if (p == End || *p == '<') {
      shape.Stop = p;
      return shape;
    }
    const bool afterBlank = p > From && xmlbytes::Is(p[-1], xmlbytes::TextBlank);
    if (*p == '&' || (afterBlank && xmlbytes::Is(*p, xmlbytes::TextBlank)))
      shape.Decodes = true;
    if (*p == ' ' && p > From && p[-1] == ' ')
      shape.SpaceRun = true;
  }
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
  const TTextShape shape = ShapeOf(from, Cursor.End);
  if (shape.Stop == Cursor.End)
    segment.ToEnd();
  else
    segment.Through(shape.Stop);
  Cursor.P = shape.Stop;
  std::string text =
      shape.SpaceRun ? CollapseSpaces(from, shape.Stop) : std::string(from, shape.Stop);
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
