#pragma once

// The one cursor of the readers: the whole input of a read in memory, the byte the readers
// stand on, and what one load carries along (its depth, who hears of element spans, how it
// unescapes).
//
// The readers look at every byte once. Where a reader was given a document, the document
// still hears of load progress block by block, as if the input were read in blocks of 1025
// bytes, each reader starting its own blocks where it starts: the figures are worked out
// from offsets (see TSegment).

#include "xml/XmlDocument.h"
#include "xml/detail/ByteBlocks.h"
#include "xml/detail/ByteClass.h"

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tagcarry::xmlread {

class TCursor {
public:
  // Takes the process-wide unescaping as it stands when the read starts. AInputKept: the
  // input lives as long as the arena of every node read (a document keeps what it loaded).
  TCursor(std::string_view Input, std::int64_t AStreamStart, std::int64_t AStreamSize,
          bool AInputKept = false)
      : P(Input.data()), Begin(Input.data()), End(Input.data() + Input.size()),
        StreamStart(AStreamStart), StreamSize(AStreamSize), Decode(DecodeHook),
        InputKept(AInputKept) {}
  TCursor(const TCursor&) = delete;
  TCursor& operator=(const TCursor&) = delete;

  // Offsets count from the input's first byte; stream positions from the stream's.
  std::int64_t Offset(const char* At) const { return At - Begin; }
  std::int64_t Position(const char* At) const { return StreamStart + Offset(At); }

  [[noreturn]] void Fail(const char* At, std::string Message) const {
    throw TXmlInvalid(std::move(Message), Offset(At));
  }

  // Bytes of the input a node keeps as they were read: the input's own where it is kept,
  // otherwise a copy in Arena.
  std::string_view Keep(TXmlArena& Arena, std::string_view Text) const {
    return InputKept ? Text : Arena.Copy(Text);
  }

  const char* P; // the next byte to look at
  const char* const Begin;
  const char* const End;
  const std::int64_t StreamStart;
  const std::int64_t StreamSize;
  // The read's own copy of the hook: a document switching its escaping while the read goes
  // on (a listener, another thread) does not change what this read gives.
  const TDecodeRoutine Decode;
  const bool InputKept;

  // Where the scan between children saw the name of the tag opened at NameFrom end, so that
  // the element's reader need not look at its bytes again.
  const char* NameFrom = nullptr;
  const char* NameStop = nullptr;

  int Depth = 0;                        // ordinary elements being read, nested
  TXmlDocument* SpanListener = nullptr; // hears of every element read, when set
  // Children read but not yet in their list, the innermost list's last: each list takes
  // its own at once when it ends.
  std::vector<TXmlElem*> Pending;
};

// The bytes one reader looks at in one go, from where it starts. When it was given a
// document, the document hears of every 1025-byte block those bytes reach into, and of the
// read that finds no more data when the reader runs into the end.
class TSegment {
public:
  static constexpr std::int64_t BlockSize = 1025;

  TSegment(const TCursor& ACursor, TXmlDocument* ADocument)
      : Cursor(ACursor), Document(ADocument), From(ACursor.P) {}

  // The reader looked at every byte up to Last, and no further.
  void Through(const char* Last) const {
    if (Document)
      Report(Cursor.Offset(Last) - Cursor.Offset(From) + 1, false);
  }
  // The reader ran into the end of the data.
  void ToEnd() const {
    if (Document)
      Report(Cursor.Offset(Cursor.End) - Cursor.Offset(From), true);
  }
  [[noreturn]] void Fail(const char* At, std::string Message) const {
    Through(At);
    Cursor.Fail(At, std::move(Message));
  }
  [[noreturn]] void FailAtEnd(std::string Message) const {
    ToEnd();
    Cursor.Fail(Cursor.End, std::move(Message));
  }

private:
  void Report(std::int64_t Bytes, bool EmptyRead) const;

  const TCursor& Cursor;
  TXmlDocument* const Document;
  const char* const From;
};

// The first byte from P on that is no markup blank, or End. Between nodes stand a line break
// and the indentation of the next: a few bytes, passed over in one look at a block when they
// are fewer than a block holds.
inline const char* SkipBlanksBetweenNodes(const char* P, const char* End) {
  if (P == End || !xmlbytes::Is(*P, xmlbytes::MarkupBlank))
    return P;
#if defined(TAGCARRY_XML_BYTE_BLOCKS)
  if (End - P >= xmlbytes::TBlock::Size) {
    const unsigned others = ~xmlbytes::TBlock(P).EqualAny(' ', '\t', '\n', '\r') & 0xFFFFu;
    if (others)
      return P + std::countr_zero(others);
    P += xmlbytes::TBlock::Size;
  }
#endif
  return xmlbytes::SkipClass(P, End, xmlbytes::MarkupBlank);
}

// Passes over markup blanks, the way every reader does before a node; false when the data
// ended there (and Segment has heard so).
inline bool SkipMarkupBlanks(TCursor& Cursor, const TSegment& Segment) {
  Cursor.P = SkipBlanksBetweenNodes(Cursor.P, Cursor.End);
  if (Cursor.P != Cursor.End)
    return true;
  Segment.ToEnd();
  return false;
}

// Counts one more level of nested elements for as long as it lives. Deep input fails the
// load instead of exhausting the stack.
class TDepthGuard {
public:
  TDepthGuard(TCursor& ACursor) : Cursor(ACursor) {
    if (Cursor.Depth >= MaxElementDepth)
      Cursor.Fail(Cursor.P, "Invalid XML Element: Elements nested deeper than " +
                                std::to_string(MaxElementDepth) + " levels");
    ++Cursor.Depth;
  }
  ~TDepthGuard() { --Cursor.Depth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
  TCursor& Cursor;
};

// Runs Read over the stream's bytes from its position to its end, then leaves the stream on
// the byte after the last one Read used. A stream that holds its bytes in memory lends them;
// any other is read into memory first.
template <class TRead> void ReadFromStream(TStream& Stream, TRead&& Read) {
  std::string storage;
  const std::int64_t start = Stream.Position();
  const std::int64_t size = Stream.Size();
  TCursor cursor(Stream.ReadRest(storage), start, size);
  Read(cursor);
  Stream.Seek(cursor.Position(cursor.P));
}

} // namespace tagcarry::xmlread
