#include "xml/BlockReader.h"
#include "xml/ReaderParts.h"

#include "platform/TextUtils.h"

#include <cstring>
#include <string_view>

namespace tagcarry {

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
void Expect(TBlockReader& Reader, std::string_view Bytes, const TMarkupErrors& Errors) {
  for (const char expected : Bytes) {
    if (!Reader.More())
      throw TXmlInvalid(Errors.EndOfData);
    const char met = *Reader.Cur++;
    if (met != expected)
      throw TXmlInvalid(std::string(Errors.Prefix) + "Expected " + expected + " Found " + met);
  }
}

// Collects the content of a comment or CDATA section up to its closer: two Closer bytes and
// ">". A longer run of Closer bytes before ">" ends the node at its last two, so the others
// stay content. Gives the position after ">".
std::int64_t ReadUntilCloser(TBlockReader& Reader, char Closer, std::string& Content,
                             const TMarkupErrors& Errors) {
  int run = 0; // Closer bytes met just before the current one, at most two
  while (Reader.More()) {
    if (run == 0) {
      const std::size_t left = static_cast<std::size_t>(Reader.End - Reader.Cur);
      const void* found = std::memchr(Reader.Cur, Closer, left);
      const char* stop = found ? static_cast<const char*>(found) : Reader.End;
      Content.append(Reader.Cur, stop);
      Reader.Cur = stop;
      if (found) {
        ++Reader.Cur;
        run = 1;
      }
      continue;
    }
    const char byte = *Reader.Cur++;
    if (run == 2 && byte == '>')
      return Reader.Position();
    if (byte == Closer) {
      if (run == 2)
        Content += Closer;
      run = 2;
      continue;
    }
    Content.append(static_cast<std::size_t>(run), Closer);
    Content += byte;
    run = 0;
  }
  throw TXmlInvalid(Errors.EndOfData);
}

// Reads a comment or CDATA section: Opener, the content and the closer. The node keeps the
// content exactly as read.
void LoadDelimited(TXmlElem& Node, TStream& Stream, TXmlDocument* Document, std::string_view Opener,
                   char Closer, const TMarkupErrors& Errors) {
  TBlockReader reader(Stream, Document);
  Expect(reader, Opener, Errors);
  std::string content;
  const std::int64_t end = ReadUntilCloser(reader, Closer, content, Errors);
  Node.Value = std::move(content);
  Node.SetName("");
  if (Document)
    Document->DoValueParsed("", Node.Value);
  Stream.Seek(end);
}

// Reads Opener and leaves the stream after it, for the attribute list that follows.
void ReadOpener(TStream& Stream, TXmlDocument* Document, std::string_view Opener,
                const TMarkupErrors& Errors) {
  TBlockReader reader(Stream, Document);
  Expect(reader, Opener, Errors);
  Stream.Seek(reader.Position());
}

// Reads the "?>" that closes a processing instruction; gives the position after it.
std::int64_t ReadInstructionEnd(TStream& Stream, TXmlDocument* Document,
                                const TMarkupErrors& Errors) {
  TBlockReader reader(Stream, Document);
  Expect(reader, "?>", Errors);
  return reader.Position();
}

// Collects a DOCTYPE's content up to the ">" that closes it. After a "[" the first "]" must
// come before that ">"; brackets are not counted and quotes mean nothing.
std::int64_t ReadDocTypeContent(TBlockReader& Reader, std::string& Content) {
  char awaited = '>';
  while (Reader.More()) {
    const char* p = Reader.Cur;
    const char* end = Reader.End;
    while (p < end && *p != awaited && !(awaited == '>' && *p == '['))
      ++p;
    Content.append(Reader.Cur, p);
    Reader.Cur = p;
    if (p == end)
      continue;
    const char byte = *Reader.Cur++;
    if (byte == '>')
      return Reader.Position();
    Content += byte;
    awaited = byte == '[' ? ']' : '>';
  }
  throw TXmlInvalid(HeaderErrors.EndOfData);
}

} // namespace

void TXmlElemComment::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadDelimited(*this, Stream, Document, "<!--", '-', CommentErrors);
}

void TXmlElemCData::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  LoadDelimited(*this, Stream, Document, "<![CDATA[", ']', CDataErrors);
}

void TXmlElemHeader::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  ReadOpener(Stream, Document, "<?xml", HeaderErrors);
  {
    // The attributes are read only for these three fields and not kept.
    TXmlProps attributes;
    attributes.LoadFromStream(Stream);
    Version = attributes.ValueOf("version", "");
    Encoding = attributes.ValueOf("encoding", "");
    Standalone = attributes.ValueOf("standalone", "") == "yes";
  }
  const std::int64_t end = ReadInstructionEnd(Stream, Document, HeaderErrors);
  SetName("");
  Stream.Seek(end);
}

void TXmlElemDocType::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  TBlockReader reader(Stream, Document);
  Expect(reader, "<!DOCTYPE", HeaderErrors);
  std::string content;
  const std::int64_t end = ReadDocTypeContent(reader, content);
  SetName("");
  Value = TrimBytes(content);
  if (Document)
    Document->DoValueParsed("", content);
  Stream.Seek(end);
}

void TXmlElemSheet::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  ReadOpener(Stream, Document, "<?xml-stylesheet", SheetErrors);
  ReadAttributeList(Stream, nullptr, this);
  const std::int64_t end = ReadInstructionEnd(Stream, Document, SheetErrors);
  SetName("");
  Stream.Seek(end);
}

} // namespace tagcarry
