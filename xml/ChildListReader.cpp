#include "xml/detail/ByteClass.h"
#include "xml/detail/Openers.h"
#include "xml/detail/Readers.h"

namespace tagcarry {

namespace xmlread {

namespace {

// What the scan between children found next: a child of some kind, its end tag, or the end
// of the data (Cut). The cursor is left on the child's first byte, or after the end tag.
struct TNextChild {
  TMarkup Kind;
  TListEnd End;
};

TNextChild ScanEndTag(TCursor& Cursor, const TSegment& Segment, const char* Less) {
  TListEnd end;
  const char* last = FindEndTag(Less, Cursor.End, end);
  if (!last) {
    Segment.ToEnd();
    Cursor.P = Cursor.End;
    return {TMarkup::Cut, {}}; // a half-read end tag is dropped
  }
  Segment.Through(last);
  Cursor.P = last + 1;
  return {TMarkup::EndTag, end};
}

// Passes over blanks to the next child, or through the end tag that closes the list.
TNextChild ScanNextChild(TCursor& Cursor, TXmlDocument* Document) {
  const TSegment segment(Cursor, Document);
  if (!SkipMarkupBlanks(Cursor, segment))
    return {TMarkup::Cut, {}};
  const char* p = Cursor.P;
  if (*p != '<') {
    segment.Through(p);
    return {TMarkup::Text, {}};
  }
  const TOpening opening = ClassifyInContent(p, Cursor.End);
  if (opening.Kind == TMarkup::EndTag)
    return ScanEndTag(Cursor, segment, p);
  if (opening.Kind == TMarkup::Cut) {
    segment.ToEnd();
    Cursor.P = Cursor.End; // a half-read tag opening is dropped
    return {TMarkup::Cut, {}};
  }
  segment.Through(opening.Last);
  if (opening.NameStop) {
    Cursor.NameFrom = p + 1;
    Cursor.NameStop = opening.NameStop;
  }
  return {opening.Kind, {}};
}

// Reads one child of the given kind; the Document is never passed down to a child.
TXmlElem& ReadChild(TCursor& Cursor, TMarkup Kind, TXmlElem* Parent) {
  TXmlArena& arena = Parent->Arena();
  switch (Kind) {
  case TMarkup::Comment:
    return ReadNew<TXmlElemComment, ReadComment>(Cursor, arena, Parent);
  case TMarkup::CData:
    return ReadNew<TXmlElemCData, ReadCData>(Cursor, arena, Parent);
  case TMarkup::Element:
    return ReadNew<TXmlElemClassic, ReadElement>(Cursor, arena, Parent);
  default:
    return ReadNew<TXmlElemText, ReadText>(Cursor, arena, Parent);
  }
}

// Reads children one after another and appends them in order.
class TChildListReader {
public:
  TChildListReader(TCursor& ACursor, TXmlDocument* ADocument, TXmlElem* AParent, TXmlElems* ATarget,
                   TLoneText* ALone)
      : Cursor(ACursor), Document(ADocument), Parent(AParent), Target(ATarget), Lone(ALone),
        First(ACursor.Pending.size()) {}

  TListEnd Read() {
    try {
      TListEnd end = ReadAll();
      PlacePending();
      return end;
    } catch (...) {
      PlacePending(); // a failed load keeps the children read before the failure
      throw;
    }
  }

private:
  TListEnd ReadAll() {
    for (;;) {
      TNextChild next = ScanNext();
      if (next.Kind == TMarkup::EndTag || next.Kind == TMarkup::Cut)
        return next.End;
      if (next.Kind == TMarkup::Text && Lone && !Lone->Present) {
        // Held back: an element whose whole content is this run takes it as its Value.
        Lone->Text = ReadTextRun(Cursor, Parent->Arena(), nullptr);
        Lone->Present = true;
        continue;
      }
      ReleaseLone();
      Cursor.Pending.push_back(&ReadChild(Cursor, next.Kind, Parent));
    }
  }

  // Puts the children this list read into it, all at once.
  void PlacePending() {
    std::vector<TXmlElem*>& pending = Cursor.Pending;
    if (pending.size() > First)
      List().Append(pending.data() + First, pending.size() - First);
    pending.resize(First);
  }

  TNextChild ScanNext() {
    try {
      return ScanNextChild(Cursor, Document);
    } catch (...) {
      ReleaseLone(); // a failed load keeps the text read before the failure
      throw;
    }
  }

  // The content is more than one text run: a held-back run becomes a node after all.
  void ReleaseLone() {
    if (!Lone)
      return;
    if (Lone->Present) {
      TXmlArena& arena = Parent->Arena();
      TXmlElemText& text = *arena.New<TXmlElemText>(Parent, arena);
      text.Value.Adopt(Lone->Text);
      Cursor.Pending.push_back(&text);
    }
    Lone->Present = false;
    Lone = nullptr;
  }

  TXmlElems& List() { return Target ? *Target : Parent->Items(); }

  TCursor& Cursor;
  TXmlDocument* Document;
  TXmlElem* Parent;
  TXmlElems* Target;
  TLoneText* Lone;
  const std::size_t First; // this list's first entry in Cursor.Pending
};

} // namespace

TListEnd ReadChildren(TCursor& Cursor, TXmlElem* Parent, TXmlElems* Target, TXmlDocument* Document,
                      TLoneText* Lone) {
  return TChildListReader(Cursor, Document, Parent, Target, Lone).Read();
}

} // namespace xmlread

std::string TXmlElems::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  std::string endName;
  xmlread::ReadFromStream(Stream, [&](xmlread::TCursor& Cursor) {
    endName = std::string(ReadChildren(Cursor, Parent(), this, Document, nullptr).Name);
  });
  return endName;
}

} // namespace tagcarry
