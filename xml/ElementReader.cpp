#include "xml/detail/ByteClass.h"
#include "xml/detail/Readers.h"

namespace tagcarry {

namespace xmlread {

namespace {

using xmlbytes::Is;

// A start tag as read so far. Written holds its name bytes and colons exactly as they
// stand; the element's name is the part after the last colon, its prefix the part between
// the last two colons, and the end tag must repeat Written whole.
struct TStartTag {
  enum { Start, Tag, Slash } State = Start;
  // A view of the input while the name is one piece, as it nearly always is; Joined holds
  // the pieces when attributes stood between them.
  std::string_view Written;
  std::string Joined;
  std::size_t Colons = 0;
  std::size_t LastColon = std::string::npos;
  std::size_t ColonBefore = std::string::npos;

  void Add(const char* From, const char* To) {
    const auto size = static_cast<std::size_t>(To - From);
    if (Joined.empty() && (Written.empty() || Written.data() + Written.size() == From)) {
      Written = {Written.empty() ? From : Written.data(), Written.size() + size};
      return;
    }
    if (Joined.empty())
      Joined = Written;
    Joined.append(From, size);
    Written = Joined;
  }
  void AddColon(const char* Colon) {
    ColonBefore = LastColon;
    LastColon = Written.size();
    Add(Colon, Colon + 1);
    ++Colons;
  }
  bool HasNameByte() const { return Written.size() > Colons; }
  std::string_view Name() const {
    return LastColon == std::string::npos ? Written : Written.substr(LastColon + 1);
  }
  std::string_view Prefix() const {
    if (LastColon == std::string::npos)
      return {};
    const std::size_t from = ColonBefore == std::string::npos ? 0 : ColonBefore + 1;
    return Written.substr(from, LastColon - from);
  }
};

// Where the scan of a start tag stopped.
enum class TTagStop { Attributes, Content, Empty, EndOfData };

[[noreturn]] void FailTag(const TSegment& Segment, const char* At, const char* Text,
                          const char* After) {
  Segment.Fail(At, std::string("Invalid XML Element: ") + Text + *At + After);
}

// Reads name bytes and colons up to the byte that ends the name; false at the end of data.
bool ScanName(TCursor& Cursor, TStartTag& Tag) {
  for (;;) {
    const char* stop = Cursor.P == Cursor.NameFrom
                           ? Cursor.NameStop
                           : xmlbytes::FindClass(Cursor.P, Cursor.End, xmlbytes::TagNameStop);
    Tag.Add(Cursor.P, stop);
    Cursor.P = stop;
    if (stop == Cursor.End || *stop != ':')
      return stop != Cursor.End;
    Tag.AddColon(Cursor.P++);
  }
}

// Reads the "<" the tag opens with; false at the end of the data.
bool ScanLess(TCursor& Cursor, const TSegment& Segment, TStartTag& Tag) {
  if (Cursor.P == Cursor.End)
    return Segment.ToEnd(), false;
  if (*Cursor.P != '<')
    FailTag(Segment, Cursor.P, "Expected beginning of tag but ", " found.");
  ++Cursor.P;
  Tag.State = TStartTag::Tag;
  return true;
}

// The byte after the name, a blank or ">", ends the name.
TTagStop EndOfName(TCursor& Cursor, const TSegment& Segment, const TStartTag& Tag) {
  const char byte = *Cursor.P;
  if (byte != '>' && !Tag.HasNameByte())
    Segment.Fail(Cursor.P, "Invalid XML Element: Malformed tag found (no valid name)");
  Segment.Through(Cursor.P++);
  return byte == '>' ? TTagStop::Content : TTagStop::Attributes;
}

// After "/", only ">" may follow.
TTagStop ScanSlash(TCursor& Cursor, const TSegment& Segment) {
  if (Cursor.P == Cursor.End)
    return Segment.ToEnd(), TTagStop::EndOfData;
  if (*Cursor.P != '>')
    FailTag(Segment, Cursor.P, "Expected end of tag but ", " found.");
  Segment.Through(Cursor.P++);
  return TTagStop::Empty;
}

// Reads the start tag from the cursor until attributes begin, the tag ends or the data
// does; the cursor is left after the byte that stopped it.
TTagStop ScanStartTag(TCursor& Cursor, TXmlDocument* Document, TStartTag& Tag) {
  const TSegment segment(Cursor, Document);
  if (Tag.State == TStartTag::Start && !ScanLess(Cursor, segment, Tag))
    return TTagStop::EndOfData;
  if (Tag.State == TStartTag::Tag) {
    if (!ScanName(Cursor, Tag))
      return segment.ToEnd(), TTagStop::EndOfData;
    if (*Cursor.P != '/')
      return EndOfName(Cursor, segment, Tag);
    Tag.State = TStartTag::Slash;
    ++Cursor.P;
  }
  return ScanSlash(Cursor, segment);
}

// The end tag whose "</" stands at Less when it names Written, as nearly every end tag names
// the element it closes: its ">", with End set; none otherwise. Written holds no ">", so the
// ">" after it is the first, as FindEndTag would find it.
const char* EndTagNaming(const char* Less, const char* DataEnd, std::string_view Written,
                         TListEnd& End) {
  const char* name = Less + 2;
  const auto size = Written.size();
  if (static_cast<std::size_t>(DataEnd - name) <= size || name[size] != '>' ||
      !xmlbytes::SameShort({name, size}, Written))
    return nullptr;
  End = {std::string_view(name, size), Less};
  return name + size;
}

// The content most elements have, one text run and the end tag right after it, read as the
// child list reader reads it, without one: true with Lone and End set. False when the
// content begins otherwise (nothing read) or goes on otherwise after the run (Lone set,
// the cursor on what follows the run), for the child list reader to go on from there.
bool ReadTextAndEndTag(TCursor& Cursor, TXmlArena& Arena, std::string_view Written, TLoneText& Lone,
                       TListEnd& End) {
  const char* first = xmlbytes::SkipClass(Cursor.P, Cursor.End, xmlbytes::MarkupBlank);
  if (first == Cursor.End || *first == '<')
    return false;
  Cursor.P = first;
  Lone.Text = ReadTextRun(Cursor, Arena, nullptr);
  Lone.Present = true;
  const char* less = Cursor.P; // the run's "<", or the end of the data
  if (Cursor.End - less < 2 || less[1] != '/')
    return false;
  const char* last = EndTagNaming(less, Cursor.End, Written, End);
  if (!last)
    last = FindEndTag(less, Cursor.End, End);
  if (!last)
    return false;
  Cursor.P = last + 1;
  return true;
}

// Reads the element's content up to its end tag and gives the element's text: the content
// when it is one text run and nothing else, otherwise "". Leaves the cursor after the end
// tag, on whose "<" ContentEnd is set.
std::string_view ReadContent(TCursor& Cursor, TXmlElemClassic& Element, TXmlDocument* Document,
                             std::string_view Written, const char*& ContentEnd) {
  TLoneText lone;
  const bool mayKeepLone = Element.ChildCount() == 0;
  TListEnd end;
  // A document hears of every step of the child list reader's: it reads the content then.
  const bool read =
      !Document && mayKeepLone && ReadTextAndEndTag(Cursor, Element.Arena(), Written, lone, end);
  if (!read)
    end = ReadChildren(Cursor, &Element, Element.ItemsIfAny(), Document,
                       mayKeepLone ? &lone : nullptr);
  if (!xmlbytes::SameShort(end.Name, Written)) {
    if (lone.Present) { // a failed load keeps what was read, the text included
      TXmlArena& arena = Element.Arena();
      Element.Items().Append(*arena.New<TXmlElemText>(&Element, arena))->Value.Adopt(lone.Text);
    }
    Cursor.Fail(end.Tag ? end.Tag : Cursor.End,
                "Invalid XML Element: Erroneous end of tag, expecting </" + std::string(Written) +
                    "> but </" + std::string(end.Name) + "> found.");
  }
  ContentEnd = end.Tag ? end.Tag : Cursor.End;
  if (lone.Present)
    return lone.Text;
  TXmlElems* items = Element.ItemsIfAny();
  if (items && items->Count() == 1 && dynamic_cast<TXmlElemText*>(items->Item(0))) {
    const std::string_view text = items->Item(0)->Value;
    items->Clear();
    return text;
  }
  return {};
}

// Tells the load's span listener where the element stood.
void ReportSpan(const TCursor& Cursor, TXmlElemClassic& Element, const char* Start,
                const char* ContentBegin, const char* ContentEnd) {
  TXmlDocument* listener = Cursor.SpanListener;
  listener->OnElementSpan(listener, Element,
                          {Cursor.Offset(Start), Cursor.Offset(ContentBegin),
                           Cursor.Offset(ContentEnd), Cursor.Offset(Cursor.P)});
}

} // namespace

void ReadElement(TCursor& Cursor, TXmlElemClassic& Element, TXmlDocument* Document) {
  const TDepthGuard depth(Cursor);
  const char* start = Cursor.P;
  TStartTag tag;
  TTagStop stop;
  while ((stop = ScanStartTag(Cursor, Document, tag)) == TTagStop::Attributes)
    ReadAttributes(Cursor, nullptr, &Element);
  if (stop == TTagStop::EndOfData && tag.State != TStartTag::Start)
    Cursor.Fail(Cursor.End, "Invalid XML Element: Unexpected end of data");
  const char* contentBegin = stop == TTagStop::Empty ? Cursor.P - 2 : Cursor.P;
  const char* contentEnd = contentBegin;
  std::string_view text;
  if (stop == TTagStop::Content)
    text = ReadContent(Cursor, Element, Document, tag.Written, contentEnd);
  TXmlArena& arena = Element.Arena();
  const std::string_view prefix = tag.Prefix();
  Element.NameSpace.Adopt(prefix.empty() ? prefix : TXmlArena::NameAt(arena.Name(prefix)));
  Element.SetName(tag.Name());
  // The text lives in the element's arena already.
  Element.Value.Adopt(text);
  if (Document) {
    Document->DoTagParsed(Element.Name());
    Document->DoValueParsed(Element.Name(), Element.Value);
  }
  if (Cursor.SpanListener && stop != TTagStop::EndOfData)
    ReportSpan(Cursor, Element, start, contentBegin, contentEnd);
}

} // namespace xmlread

void TXmlElemClassic::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  xmlread::ReadFromStream(Stream,
                          [&](xmlread::TCursor& Cursor) { ReadElement(Cursor, *this, Document); });
}

} // namespace tagcarry
