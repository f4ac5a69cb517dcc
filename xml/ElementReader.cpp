#include "xml/BlockReader.h"
#include "xml/ByteClasses.h"
#include "xml/DepthGuard.h"
#include "xml/ReaderParts.h"

#include <array>
#include <cstring>

namespace tagcarry {

namespace {

using xmlbytes::Is;

// A start tag as read so far. Written holds its name bytes and colons exactly as they
// stand; the element's name is the part after the last colon, its prefix the part between
// the last two colons, and the end tag must repeat Written whole.
struct TStartTag {
  enum { Start, Tag, Slash } State = Start;
  std::string Written;
  std::size_t Colons = 0;
  std::size_t LastColon = std::string::npos;
  std::size_t ColonBefore = std::string::npos;

  void AddColon() {
    ColonBefore = LastColon;
    LastColon = Written.size();
    Written += ':';
    ++Colons;
  }
  bool HasNameByte() const { return Written.size() > Colons; }
  std::string Name() const {
    return LastColon == std::string::npos ? Written : Written.substr(LastColon + 1);
  }
  std::string Prefix() const {
    if (LastColon == std::string::npos)
      return {};
    const std::size_t from = ColonBefore == std::string::npos ? 0 : ColonBefore + 1;
    return Written.substr(from, LastColon - from);
  }
};

// Where the scan of a start tag stopped.
enum class TTagStop { Attributes, Content, Empty, EndOfData };

[[noreturn]] void RaiseTagError(const char* Text, char Byte, const char* After) {
  throw TXmlInvalid(std::string("Invalid XML Element: ") + Text + Byte + After);
}

// Reads the start tag from where the stream stands until attributes begin, the tag ends or
// the data does. Position receives the stream position after the last byte used. Never
// inlined: its block buffer must be off the stack before the element's children are read.
[[gnu::noinline]] TTagStop ScanStartTag(TStream& Stream, TXmlDocument* Document, TStartTag& Tag,
                                        std::int64_t& Position) {
  TBlockReader reader(Stream, Document);
  while (reader.More()) {
    const char*& p = reader.Cur;
    for (const char* end = reader.End; p < end;) {
      if (Tag.State == TStartTag::Start) {
        if (*p != '<')
          RaiseTagError("Expected beginning of tag but ", *p, " found.");
        ++p;
        Tag.State = TStartTag::Tag;
      } else if (Tag.State == TStartTag::Slash) {
        if (*p != '>')
          RaiseTagError("Expected end of tag but ", *p, " found.");
        ++p;
        Position = reader.Position();
        return TTagStop::Empty;
      } else {
        const char* stop = p;
        while (stop < end && !Is(xmlbytes::TagNameStop, *stop))
          ++stop;
        Tag.Written.append(p, stop);
        p = stop;
        if (p == end)
          break;
        const char byte = *p++;
        if (byte == ':') {
          Tag.AddColon();
        } else if (byte == '/') {
          Tag.State = TStartTag::Slash;
        } else {
          if (byte != '>' && !Tag.HasNameByte())
            throw TXmlInvalid("Invalid XML Element: Malformed tag found (no valid name)");
          Position = reader.Position();
          return byte == '>' ? TTagStop::Content : TTagStop::Attributes;
        }
      }
    }
  }
  Position = reader.Position();
  return TTagStop::EndOfData;
}

// Reads the element's content up to its end tag and gives the element's text: the content
// when it is one text run and nothing else, otherwise "".
std::string ReadContent(TXmlElemClassic& Element, TStream& Stream, TXmlDocument* Document,
                        const std::string& WrittenName) {
  TLoneText lone;
  const bool mayKeepLone = Element.ChildCount() == 0;
  const std::string endName = ReadChildList(Stream, Document, &Element, Element.ItemsIfAny(),
                                            mayKeepLone ? &lone : nullptr);
  if (endName != WrittenName) {
    if (lone.Present) // a failed load keeps what was read, the text included
      AppendTextNode(Element.Items(), &Element, std::move(lone.Text));
    throw TXmlInvalid("Invalid XML Element: Erroneous end of tag, expecting </" + WrittenName +
                      "> but </" + endName + "> found.");
  }
  if (lone.Present)
    return std::move(lone.Text);
  TXmlElems* items = Element.ItemsIfAny();
  if (items && items->Count() == 1 && dynamic_cast<TXmlElemText*>(items->Item(0))) {
    std::string text = items->Item(0)->Value;
    items->Clear();
    return text;
  }
  return {};
}

// Appends Source to Text, keeping one space of each run of spaces.
void AppendCollapsingSpaces(std::string& Text, const char* Source, const char* End, bool& InSpace) {
  const std::size_t old = Text.size();
  Text.resize(old + static_cast<std::size_t>(End - Source));
  char* out = Text.data() + old;
  for (; Source < End; ++Source) {
    const char byte = *Source;
    if (byte == ' ') {
      if (InSpace)
        continue;
      InSpace = true;
    } else {
      InSpace = false;
    }
    *out++ = byte;
  }
  Text.resize(static_cast<std::size_t>(out - Text.data()));
}

// What a text run's bytes mean to TTextShape: LF, CR and space are blanks.
constexpr unsigned BlankBit = 1;
constexpr unsigned AmpersandBit = 2;
constexpr unsigned SpaceBit = 4;

constexpr std::array<unsigned char, 256> MakeTextKinds() {
  std::array<unsigned char, 256> kinds{};
  kinds['\n'] = kinds['\r'] = BlankBit;
  kinds[' '] = BlankBit | SpaceBit;
  kinds['&'] = AmpersandBit;
  return kinds;
}

constexpr std::array<unsigned char, 256> TextKinds = MakeTextKinds();

// Watches a text run, piece by piece, for what makes it more than a copy of its bytes: a
// space after a space (the text reader keeps one), and "&" or a blank after a blank (the
// only texts that decoding changes).
class TTextShape {
public:
  // Looks at the next piece; true when it holds a space after a space.
  bool HasSpaceRun(const char* Bytes, const char* End) {
    unsigned found = 0;
    unsigned previous = Previous;
    for (; Bytes < End; ++Bytes) {
      const unsigned kind = TextKinds[static_cast<unsigned char>(*Bytes)];
      found |= kind & (previous | AmpersandBit);
      previous = kind & (BlankBit | SpaceBit);
    }
    Previous = previous;
    Found |= found;
    return (found & SpaceBit) != 0;
  }
  // True when no piece so far held "&" or a blank after a blank.
  bool DecodesToItself() const { return Found == 0; }

private:
  unsigned Previous = 0;
  unsigned Found = 0;
};

} // namespace

void TXmlElemClassic::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  const TDepthGuard depth;
  const std::int64_t start = Stream.Position();
  std::int64_t contentBegin = 0;
  TStartTag tag;
  std::int64_t position = 0;
  TTagStop stop;
  while ((stop = ScanStartTag(Stream, Document, tag, position)) == TTagStop::Attributes) {
    Stream.Seek(position);
    ReadAttributeList(Stream, nullptr, this);
  }
  if (stop == TTagStop::EndOfData && tag.State != TStartTag::Start)
    throw TXmlInvalid("Invalid XML Element: Unexpected end of data");
  std::string text;
  if (stop == TTagStop::Content) {
    contentBegin = position;
    Stream.Seek(position);
    text = ReadContent(*this, Stream, Document, tag.Written);
    position = Stream.Position();
  }
  std::string prefixed;
  const std::string& name =
      tag.LastColon == std::string::npos ? tag.Written : (prefixed = tag.Name());
  SetName(name);
  Value = std::move(text);
  NameSpace = tag.Prefix();
  if (Document) {
    Document->DoTagParsed(name);
    Document->DoValueParsed(name, Value);
  }
  if (const TSpanListener& spans = SpanListener(); spans.Document && stop != TTagStop::EndOfData) {
    // The end tag repeats the start tag's text between "</" and ">".
    const std::int64_t contentEnd =
        stop == TTagStop::Content ? position - static_cast<std::int64_t>(tag.Written.size()) - 3
                                  : position - 2;
    if (stop == TTagStop::Empty)
      contentBegin = contentEnd;
    const std::int64_t base = spans.InputStart;
    spans.Document->OnElementSpan(
        spans.Document, *this,
        {start - base, contentBegin - base, contentEnd - base, position - base});
  }
  Stream.Seek(position);
}

[[gnu::noinline]] TTextRun ReadTextRun(TStream& Stream, TXmlDocument* Document) {
  TBlockReader reader(Stream, Document);
  TTextRun run;
  TTextShape shape;
  bool inSpace = false;
  while (reader.More()) {
    const void* less =
        std::memchr(reader.Cur, '<', static_cast<std::size_t>(reader.End - reader.Cur));
    const char* stop = less ? static_cast<const char*>(less) : reader.End;
    if (shape.HasSpaceRun(reader.Cur, stop)) {
      AppendCollapsingSpaces(run.Text, reader.Cur, stop, inSpace);
    } else {
      run.Text.append(reader.Cur, stop);
      inSpace = stop > reader.Cur ? stop[-1] == ' ' : inSpace;
    }
    reader.Cur = stop;
    if (less)
      break;
  }
  run.End = reader.Position();
  // Our decoders leave a text without "&" and without two blanks in a row as it is.
  if (!shape.DecodesToItself() || (DecodeHook != EntityDecode && DecodeHook != PlainDecode))
    DecodeText(run.Text, true);
  return run;
}

void TXmlElemText::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  TTextRun run = ReadTextRun(Stream, Document);
  Value = std::move(run.Text);
  SetName("");
  if (Document)
    Document->DoValueParsed("", Value);
  Stream.Seek(run.End);
}

} // namespace tagcarry
