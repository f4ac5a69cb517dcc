#include "xml/detail/ByteClass.h"
#include "xml/detail/Decoding.h"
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

// Copies the run into Out, keeping one space of each run of spaces; gives the size copied.
std::size_t CollapseSpaces(const char* P, const char* End, char* Out) {
  char* out = Out;
  bool afterSpace = false;
  for (; P < End; ++P) {
    if (*P == ' ' && afterSpace)
      continue;
    afterSpace = *P == ' ';
    *out++ = *P;
  }
  return static_cast<std::size_t>(out - Out);
}

// The run as read, each run of spaces kept as one, in Arena.
std::string_view CopyRun(TXmlArena& Arena, const char* From, const TTextShape& Shape) {
  const auto size = static_cast<std::size_t>(Shape.Stop - From);
  if (!Shape.SpaceRun)
    return Arena.Copy({From, size});
  char* copy = Arena.AllocateText(size);
  const std::size_t kept = CollapseSpaces(From, Shape.Stop, copy);
  Arena.Shrink(copy, kept);
  return {copy, kept};
}

} // namespace

std::string_view DecodeInto(TXmlArena& Arena, std::string_view Text, bool CollapseBlanks,
                            bool MayChange) {
  if (DecodeHook == EntityDecode) {
    if (!MayChange)
      return Arena.Copy(Text);
    char* decoded = Arena.AllocateText(DecodedBound(Text.size()));
    const std::size_t size = EntityDecodeInto(Text, CollapseBlanks, decoded);
    Arena.Shrink(decoded, size);
    return {decoded, size};
  }
  if (!DecodeHook || DecodeHook == PlainDecode)
    return Arena.Copy(Text);
  std::string text(Text);
  DecodeHook(text, CollapseBlanks);
  return Arena.Copy(text);
}

std::string_view ReadTextRun(TCursor& Cursor, TXmlArena& Arena, TXmlDocument* Document) {
  const TSegment segment(Cursor, Document);
  const char* from = Cursor.P;
  const TTextShape shape = ShapeOf(from, Cursor.End);
  if (shape.Stop == Cursor.End)
    segment.ToEnd();
  else
    segment.Through(shape.Stop);
  Cursor.P = shape.Stop;
  // Most runs hold no "&" and no blank after a blank: decoding would give them back as read.
  const bool ourDecoder = DecodeHook == EntityDecode || DecodeHook == PlainDecode || !DecodeHook;
  if (ourDecoder && !shape.Decodes)
    return CopyRun(Arena, from, shape);
  if (!shape.SpaceRun)
    return DecodeInto(Arena, {from, static_cast<std::size_t>(shape.Stop - from)}, true, true);
  std::string collapsed(static_cast<std::size_t>(shape.Stop - from), '\0');
  collapsed.resize(CollapseSpaces(from, shape.Stop, collapsed.data()));
  return DecodeInto(Arena, collapsed, true, true);
}

void ReadText(TCursor& Cursor, TXmlElemText& Node, TXmlDocument* Document) {
  Node.Value.Adopt(ReadTextRun(Cursor, Node.Arena(), Document));
  if (Document)
    Document->DoValueParsed("", Node.Value);
}

} // namespace xmlread

void TXmlElemText::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  xmlread::ReadFromStream(Stream,
                          [&](xmlread::TCursor& Cursor) { ReadText(Cursor, *this, Document); });
}

} // namespace tagcarry
