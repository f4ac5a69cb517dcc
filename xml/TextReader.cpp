#include "xml/detail/ByteBlocks.h"
#include "xml/detail/ByteClass.h"
#include "xml/detail/Decoding.h"
#include "xml/detail/Readers.h"

#include <bit>
#include <cstring>

namespace tagcarry {

namespace xmlread {

namespace {

// A text run up to its "<", and what it holds beyond a copy of its bytes: a space after a
// space (the reader keeps one of each run), and "&" or a blank after a blank (the only
// texts decoding changes).
struct TTextShape {
  const char* Stop = nullptr; // the "<" that ends the run, or the end of the data
  bool SpaceRun = false;
  bool Ampersand = false;
  std::size_t Repeats = 0;           // blanks that follow a blank
  const char* FirstRepeat = nullptr; // the first and the last of them
  const char* LastRepeat = nullptr;

  bool Decodes() const { return Ampersand || Repeats != 0; }
  // Decoding drops the repeated blanks only, and they stand side by side.
  bool DropsOneRange() const {
    return !Ampersand && Repeats != 0 &&
           static_cast<std::size_t>(LastRepeat - FirstRepeat) + 1 == Repeats;
  }
  void NoteRepeats(const char* First, const char* Last, std::size_t Count) {
    if (Repeats == 0)
      FirstRepeat = First;
    LastRepeat = Last;
    Repeats += Count;
  }
};

// Goes on from P byte by byte; From is the run's first byte. Ordinary bytes are passed
// over in a tight loop.
void ShapeRest(const char* From, const char* P, const char* End, TTextShape& Shape) {
  for (;; ++P) {
    P = xmlbytes::FindClass(P, End, xmlbytes::TextBlank | xmlbytes::Escaped);
    if (P == End || *P == '<') {
      Shape.Stop = P;
      return;
    }
    const bool afterBlank = P > From && xmlbytes::Is(P[-1], xmlbytes::TextBlank);
    if (*P == '&')
      Shape.Ampersand = true;
    else if (afterBlank && xmlbytes::Is(*P, xmlbytes::TextBlank))
      Shape.NoteRepeats(P, P, 1);
    if (*P == ' ' && P > From && P[-1] == ' ')
      Shape.SpaceRun = true;
  }
}

#if defined(TAGCARRY_XML_BYTE_BLOCKS)
// Looks at a block at a time while a block is left: the run's end and what it holds are
// found for the whole block at once. True when the run's "<" was found; P is left on the
// first byte not yet looked at otherwise.
bool ShapeBlocks(const char*& P, const char* End, TTextShape& Shape) {
  using xmlbytes::TBlock;
  bool blankBefore = false, spaceBefore = false; // the previous block's last byte
  for (; End - P >= TBlock::Size; P += TBlock::Size) {
    const TBlock block(P);
    const unsigned less = block.Equal('<');
    const unsigned blank = block.TextBlanks();
    const unsigned inRun = TBlock::Before(less);
    const unsigned repeats = TBlock::Repeated(blank, blankBefore) & inRun;
    const unsigned ampersands = block.Equal('&') & inRun;
    // Most blocks hold neither: a space after a space is a blank after a blank too.
    if ((repeats | ampersands) != 0) {
      if (repeats)
        Shape.NoteRepeats(P + std::countr_zero(repeats), P + 31 - std::countl_zero(repeats),
                          static_cast<std::size_t>(std::popcount(repeats)));
      Shape.Ampersand |= ampersands != 0;
      Shape.SpaceRun |= (TBlock::Repeated(block.Equal(' '), spaceBefore) & inRun) != 0;
    }
    if (less) {
      Shape.Stop = P + std::countr_zero(less);
      return true;
    }
    blankBefore = TBlock::LastSet(blank);
    spaceBefore = P[TBlock::Size - 1] == ' ';
  }
  return false;
}
#endif

// Looks at every byte of the run once.
TTextShape ShapeOf(const char* From, const char* End) {
  TTextShape shape;
  const char* p = From;
#if defined(TAGCARRY_XML_BYTE_BLOCKS)
  if (ShapeBlocks(p, End, shape))
    return shape;
#endif
  ShapeRest(From, p, End, shape);
  return shape;
}

// The run decoded, when decoding drops one range of blanks only (a line break and the
// indentation that follows it, most often): the bytes around the range, copied whole.
std::string_view CopyDroppingRange(TXmlArena& Arena, const char* From, const TTextShape& Shape) {
  const auto head = static_cast<std::size_t>(Shape.FirstRepeat - From);
  const auto tail = static_cast<std::size_t>(Shape.Stop - Shape.LastRepeat - 1);
  char* copy = Arena.AllocateText(head + tail);
  std::memcpy(copy, From, head);
  std::memcpy(copy + head, Shape.LastRepeat + 1, tail);
  return {copy, head + tail};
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

// The run as read, each run of spaces kept as one: the input's bytes when they are kept and
// hold no such run, otherwise in Arena.
std::string_view CopyRun(const TCursor& Cursor, TXmlArena& Arena, const char* From,
                         const TTextShape& Shape) {
  const auto size = static_cast<std::size_t>(Shape.Stop - From);
  if (!Shape.SpaceRun)
    return Cursor.Keep(Arena, {From, size});
  char* copy = Arena.AllocateText(size);
  const std::size_t kept = CollapseSpaces(From, Shape.Stop, copy);
  Arena.Shrink(copy, kept);
  return {copy, kept};
}

} // namespace

std::string_view DecodeInto(const TCursor& Cursor, TXmlArena& Arena, std::string_view Text,
                            bool CollapseBlanks, bool MayChange, bool InInput,
                            bool BlankAfterBlank) {
  const TDecodeRoutine decode = Cursor.Decode;
  const auto asRead = [&] { return InInput ? Cursor.Keep(Arena, Text) : Arena.Copy(Text); };
  if (decode == EntityDecode) {
    if (!MayChange)
      return asRead();
    char* decoded = Arena.AllocateText(DecodedBound(Text.size()));
    const std::size_t size = EntityDecodeInto(Text, CollapseBlanks, decoded, BlankAfterBlank);
    Arena.Shrink(decoded, size);
    return {decoded, size};
  }
  if (!decode || decode == PlainDecode)
    return asRead();
  std::string text(Text);
  decode(text, CollapseBlanks);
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
  const TDecodeRoutine decode = Cursor.Decode;
  const bool ourDecoder = decode == EntityDecode || decode == PlainDecode || !decode;
  if (ourDecoder && !shape.Decodes())
    return CopyRun(Cursor, Arena, from, shape);
  // Without references, decoding only drops each blank that follows a blank.
  if (decode == EntityDecode && shape.DropsOneRange())
    return CopyDroppingRange(Arena, from, shape);
  if (!shape.SpaceRun)
    return DecodeInto(Cursor, Arena, {from, static_cast<std::size_t>(shape.Stop - from)}, true,
                      true, true, shape.Repeats != 0);
  std::string collapsed(static_cast<std::size_t>(shape.Stop - from), '\0');
  collapsed.resize(CollapseSpaces(from, shape.Stop, collapsed.data()));
  return DecodeInto(Cursor, Arena, collapsed, true, true, false);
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
