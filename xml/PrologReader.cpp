#include "xml/detail/ByteClass.h"
#include "xml/detail/Openers.h"
#include "xml/detail/Readers.h"

namespace tagcarry {

namespace xmlread {

namespace {

[[noreturn]] void FailCut(const TCursor& Cursor) {
  Cursor.Fail(Cursor.End, "Invalid XML Element: Unexpected end of data");
}

// Passes over blanks to the next piece of markup and tells what it is: Element for the
// root's start (a CDATA section counts as one: the root's reader meets it), Cut for the end
// of the data. The cursor is left on the markup's "<".
TMarkup ScanPrologStep(TCursor& Cursor, TXmlDocument* Document) {
  const TSegment segment(Cursor, Document);
  if (!SkipMarkupBlanks(Cursor, segment))
    return TMarkup::Cut;
  const char* p = Cursor.P;
  if (*p != '<')
    segment.Fail(p, "Invalid Document: Unexpected text in file prolog.");
  const TOpening opening = ClassifyOpening(p, Cursor.End, TPlace::Prolog);
  if (opening.Kind == TMarkup::Cut) {
    segment.ToEnd(); // a truncated file must not load as an empty document
    FailCut(Cursor);
  }
  // Nothing that opener could still become: the rest of the file would be swallowed.
  if (opening.Kind == TMarkup::Unknown)
    segment.Fail(opening.Last, "Invalid Document: Unexpected text in file prolog.");
  segment.Through(opening.Last);
  return opening.Kind == TMarkup::CData ? TMarkup::Element : opening.Kind;
}

// Prolog nodes are read without a document: they report nothing of their own.
TXmlElem& ReadPrologNode(TCursor& Cursor, TMarkup Kind, TXmlArena& Arena) {
  switch (Kind) {
  case TMarkup::Comment:
    return ReadNew<TXmlElemComment, ReadComment>(Cursor, Arena, nullptr);
  case TMarkup::Sheet:
    return ReadNew<TXmlElemSheet, ReadSheet>(Cursor, Arena, nullptr);
  case TMarkup::Header: {
    TXmlElemHeader& header = *Arena.New<TXmlElemHeader>(Arena);
    ReadHeader(Cursor, header, nullptr);
    return header;
  }
  default:
    return ReadNew<TXmlElemDocType, ReadDocType>(Cursor, Arena, nullptr);
  }
}

} // namespace

void ReadProlog(TCursor& Cursor, TXmlElemsProlog& Prolog, TXmlDocument* Document) {
  Prolog.MarkRead();
  for (bool readNode = false;; readNode = true) {
    const TMarkup step = ScanPrologStep(Cursor, Document);
    // A prolog with no root after it is a file cut short: loading it as an empty document
    // would have it rewritten as one.
    if (step == TMarkup::Cut && readNode)
      FailCut(Cursor);
    if (step == TMarkup::Cut || step == TMarkup::Element)
      return;
    Prolog.Append(ReadPrologNode(Cursor, step, Prolog.Arena()));
  }
}

} // namespace xmlread

void TXmlElemsProlog::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  xmlread::ReadFromStream(Stream,
                          [&](xmlread::TCursor& Cursor) { ReadProlog(Cursor, *this, Document); });
}

} // namespace tagcarry
