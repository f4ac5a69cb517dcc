#include "xml/detail/Openers.h"
#include "xml/detail/Readers.h"

#include "platform/TextUtils.h"

#include <cstring>
#include <string_view>

namespace tagcarry {

namespace xmlread {

namespace {

// How one kind of markup reports its failures.
struct TMarkupErrors {
  const char* Prefix;    // "Invalid Comment: " and the like, before "Expected x Found y"
  const char* EndOfData; // the whole message for data that ends before the closer
};

constexpr TMarkupErrors CommentErrors{"Invalid Comment: ",
                                      "Invalid Comment: Unexpected end of data"};
constexpr TMarkupErrors CDataErrors{"Invalid CDATA: ", "Invalid CDATA: Unexpected end of data"};
// The declaration and DOCTYPE report the end of data as a comment would.
constexpr TMarkupErrors HeaderErrors{"Invalid Header: ", "Invalid Comment: Unexpected end of data"};
constexpr TMarkupErrors SheetErrors{"Invalid Stylesheet: ",
                                    "Invalid Stylesheet: Unexpected end of data"};

// Matches Bytes one by one against the input; any other byte, or the end of the data,
// fails the read.
void Expect(TCursor& Cursor, const TSegment& Segment, std::string_view Bytes,
            const TMarkupErrors& Errors) {
  for (const char expected : Bytes) {
    if (Cursor.P == Cursor.End)
      Segment.FailAtEnd(Errors.EndOfData);
    if (*Cursor.P != expected)
      Segment.Fail(Cursor.P,
                   std::string(Errors.Prefix) + "Expected " + expected + " Found " + *Cursor.P);
    ++Cursor.P;
  }
}

// Reads Bytes as one reader does on its own, and leaves the cursor after them.
void ExpectAlone(TCursor& Cursor, TXmlDocument* Document, std::string_view Bytes,
                 const TMarkupErrors& Errors) {
  const TSegment segment(Cursor, Document);
  Expect(Cursor, segment, Bytes, Errors);
  segment.Through(Cursor.P - 1);
}

// The content of a comment or CDATA section up to its closer: two Closer bytes and ">". A
// longer run of Closer bytes before ">" ends the node at its last two, so the others stay
// content. Leaves the cursor after ">".
std::string_view ReadUntilCloser(TCursor& Cursor, const TSegment& Segment, char Closer,
                                 const TMarkupErrors& Errors) {
  const char* from = Cursor.P;
  for (const char* p = from;;) {
    const void* found = std::memchr(p, Closer, static_cast<std::size_t>(Cursor.End - p));
    if (!found)
      Segment.FailAtEnd(Errors.EndOfData);
    p = static_cast<const char*>(found);
    const char* last = p + 1;
    while (last < Cursor.End && *last == Closer)
      ++last;
    if (last == Cursor.End)
      Segment.FailAtEnd(Errors.EndOfData);
    if (last - p >= 2 && *last == '>') {
      Segment.Through(last);
      Cursor.P = last + 1;
      return {from, static_cast<std::size_t>(last - 2 - from)};
    }
    p = last;
  }
}

// Reads a comment or CDATA section; the node keeps the content exactly as read.
void ReadDelimited(TCursor& Cursor, TXmlElem& Node, TXmlDocument* Document, TMarkup Kind,
                   char Closer, const TMarkupErrors& Errors) {
  const TSegment segment(Cursor, Document);
  Expect(Cursor, segment, OpenerOf(Kind), Errors);
  Node.Value.Adopt(Cursor.Keep(Node.Arena(), ReadUntilCloser(Cursor, segment, Closer, Errors)));
  if (Document)
    Document->DoValueParsed("", Node.Value);
}

// A DOCTYPE's content up to the ">" that closes it. After a "[" the first "]" must come
// before that ">"; brackets are not counted and quotes mean nothing.
std::string_view ReadDocTypeContent(TCursor& Cursor, const TSegment& Segment) {
  const char* from = Cursor.P;
  char awaited = '>';
  for (const char* p = from; p < Cursor.End; ++p) {
    if (*p == awaited && awaited == '>') {
      Segment.Through(p);
      Cursor.P = p + 1;
      return {from, static_cast<std::size_t>(p - from)};
    }
    if (*p == awaited || *p == '[')
      awaited = *p == '[' ? ']' : '>';
  }
  Segment.FailAtEnd(HeaderErrors.EndOfData);
}

} // namespace

void ReadComment(TCursor& Cursor, TXmlElemComment& Node, TXmlDocument* Document) {
  ReadDelimited(Cursor, Node, Document, TMarkup::Comment, '-', CommentErrors);
}

void ReadCData(TCursor& Cursor, TXmlElemCData& Node, TXmlDocument* Document) {
  ReadDelimited(Cursor, Node, Document, TMarkup::CData, ']', CDataErrors);
}

void ReadHeader(TCursor& Cursor, TXmlElemHeader& Node, TXmlDocument* Document) {
  ExpectAlone(Cursor, Document, OpenerOf(TMarkup::Header), HeaderErrors);
  {
    // The attributes are read only for these three fields and not kept.
    TXmlProps attributes;
    ReadAttributes(Cursor, &attributes, nullptr);
    Node.Version = attributes.ValueOf("version", "");
    Node.Encoding = attributes.ValueOf("encoding", "");
    Node.Standalone = attributes.ValueOf("standalone", "") == "yes";
  }
  ExpectAlone(Cursor, Document, "?>", HeaderErrors);
}

void ReadDocType(TCursor& Cursor, TXmlElemDocType& Node, TXmlDocument* Document) {
  const TSegment segment(Cursor, Document);
  Expect(Cursor, segment, OpenerOf(TMarkup::DocType), HeaderErrors);
  const std::string_view content = ReadDocTypeContent(Cursor, segment);
  Node.Value = TrimBytes(content);
  if (Document)
    Document->DoValueParsed("", content);
}

void ReadSheet(TCursor& Cursor, TXmlElemSheet& Node, TXmlDocument* Document) {
  ExpectAlone(Cursor, Document, OpenerOf(TMarkup::Sheet), SheetErrors);
  ReadAttributes(Cursor, nullptr, &Node);
  ExpectAlone(Cursor, Document, "?>", SheetErrors);
}

} // namespace xmlread

namespace {

template <class TNode, void (*Read)(xmlread::TCursor&, TNode&, TXmlDocument*)>
void LoadNode(TNode& Node, TStream& Stream, TXmlDocument* Document) {
  xmlread::ReadFromStream(Stream, [&](xmlread::TCursor& Cursor) { Read(Cursor, Node, Document); });
}

} // namespace

void TXmlElemComment::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadNode<TXmlElemComment, xmlread::ReadComment>(*this, Stream, Document);
}

void TXmlElemCData::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadNode<TXmlElemCData, xmlread::ReadCData>(*this, Stream, Document);
}

void TXmlElemHeader::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadNode<TXmlElemHeader, xmlread::ReadHeader>(*this, Stream, Document);
}

void TXmlElemDocType::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadNode<TXmlElemDocType, xmlread::ReadDocType>(*this, Stream, Document);
}

void TXmlElemSheet::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadNode<TXmlElemSheet, xmlread::ReadSheet>(*this, Stream, Document);
}

} // namespace tagcarry
