#include "xml/BlockReader.h"
#include "xml/ByteClasses.h"
#include "xml/ReaderParts.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace tagcarry {

namespace {

using xmlbytes::Is;

enum class TChildKind { EndTag, EndOfData, Element, Comment, CData, Text };

// What the scan found next: a child to read from Start, or the end of the list.
struct TNextChild {
  TChildKind Kind;
  std::int64_t Start; // the child's first byte; for the end of the list, where reading stops
  std::string EndName;
};

// Bytes that decide, after "<", that an ordinary element begins (a "/" only when it does
// not follow the "<" at once).
constexpr xmlbytes::ByteTable OpeningStop = xmlbytes::MakeTable({' ', ':', '>', '/'});

constexpr std::string_view CommentOpener = "<!--";
constexpr std::string_view CDataOpener = "<![CDATA[";

// Scans from where the stream stands to the start of the next child, or through the end tag
// that closes the list. Blanks between children are passed over.
class TChildScanner {
public:
  TChildScanner(TStream& Stream, TXmlDocument* Document) : Reader(Stream, Document) {}

  TNextChild Scan() {
    while (Reader.More()) {
      if (Step())
        return std::move(Found);
    }
    // The data ended: a half-read tag opening or end tag is dropped.
    return {TChildKind::EndOfData, Reader.Position(), {}};
  }

private:
  enum { Between, Opening, EndTag } State = Between;

  // Examines the bytes left in the block; true when Found holds the outcome.
  bool Step() {
    const char*& p = Reader.Cur;
    const char* end = Reader.End;
    while (p < end) {
      if (State == Between) {
        while (p < end && Is(xmlbytes::Blank, *p))
          ++p;
        if (p == end)
          return false;
        if (*p != '<')
          return Decide(TChildKind::Text, Reader.Position());
        ++p;
        Pending = 1;
        Head[0] = '<';
        State = Opening;
      } else if (State == Opening) {
        if (StepOpening())
          return true;
      } else {
        const void* close = std::memchr(p, '>', static_cast<std::size_t>(end - p));
        const char* stop = close ? static_cast<const char*>(close) : end;
        Found.EndName.append(p, stop);
        p = stop;
        if (close) {
          ++p;
          return Decide(TChildKind::EndTag, Reader.Position());
        }
      }
    }
    return false;
  }

  // Collects the bytes after "<" until the kind of the child is known.
  bool StepOpening() {
    const char*& p = Reader.Cur;
    const char* end = Reader.End;
    while (p < end && !Is(OpeningStop, *p)) {
      if (Pending < static_cast<std::int64_t>(CDataOpener.size())) {
        Head[Pending++] = *p++;
        const std::string_view head(Head, static_cast<std::size_t>(Pending));
        if (head == CommentOpener)
          return Decide(TChildKind::Comment, Reader.Position() - Pending);
        if (head == CDataOpener)
          return Decide(TChildKind::CData, Reader.Position() - Pending);
      } else {
        const char* stop = p;
        while (stop < end && !Is(OpeningStop, *stop))
          ++stop;
        Pending += stop - p;
        p = stop;
      }
    }
    if (p == end)
      return false;
    if (*p++ == '/' && Pending == 1) {
      State = EndTag;
      return false;
    }
    return Decide(TChildKind::Element, Reader.Position() - (Pending + 1));
  }

  bool Decide(TChildKind Kind, std::int64_t Start) {
    Found.Kind = Kind;
    Found.Start = Start;
    return true;
  }

  TBlockReader Reader;
  std::int64_t Pending = 0; // bytes of the tag opening read so far, its "<" included
  char Head[CDataOpener.size()] = {};
  TNextChild Found{TChildKind::EndOfData, 0, {}};
};

std::unique_ptr<TXmlElem> CreateChild(TChildKind Kind, TXmlElem* Parent) {
  switch (Kind) {
  case TChildKind::Comment:
    return std::make_unique<TXmlElemComment>(Parent);
  case TChildKind::CData:
    return std::make_unique<TXmlElemCData>(Parent);
  case TChildKind::Text:
    return std::make_unique<TXmlElemText>(Parent);
  default:
    return std::make_unique<TXmlElemClassic>(Parent);
  }
}

// Reads children one after another, each by its own reader, and appends them in order.
class TChildListReader {
public:
  TChildListReader(TStream& AStream, TXmlDocument* ADocument, TXmlElem* AParent, TXmlElems* ATarget,
                   TLoneText* ALone)
      : Stream(AStream), Document(ADocument), Parent(AParent), Target(ATarget), Lone(ALone) {}

  std::string Read() {
    for (;;) {
      TNextChild next = ScanNext();
      Stream.Seek(next.Start);
      if (next.Kind == TChildKind::EndTag || next.Kind == TChildKind::EndOfData)
        return std::move(next.EndName);
      if (next.Kind == TChildKind::Text && Lone && !Lone->Present) {
        // Held back: an element whose whole content is this run takes it as its Value.
        TTextRun run = ReadTextRun(Stream, nullptr);
        Lone->Text = std::move(run.Text);
        Lone->Present = true;
        Stream.Seek(run.End);
        continue;
      }
      ReleaseLone();
      std::unique_ptr<TXmlElem> child = CreateChild(next.Kind, Parent);
      child->LoadFromStream(Stream, nullptr);
      List().Append(child.get());
      child.release();
    }
  }

private:
  // Never inlined: the scanner's block buffer must be off the stack while a child is read.
  [[gnu::noinline]] TNextChild ScanNext() {
    try {
      return TChildScanner(Stream, Document).Scan();
    } catch (...) {
      ReleaseLone(); // a failed load keeps the text read before the failure
      throw;
    }
  }

  // The content is more than one text run: a held-back run becomes a node after all.
  void ReleaseLone() {
    if (!Lone)
      return;
    if (Lone->Present)
      AppendTextNode(List(), Parent, std::move(Lone->Text));
    Lone->Present = false;
    Lone = nullptr;
  }

  TXmlElems& List() { return Target ? *Target : Parent->Items(); }

  TStream& Stream;
  TXmlDocument* Document;
  TXmlElem* Parent;
  TXmlElems* Target;
  TLoneText* Lone;
};

} // namespace

std::string ReadChildList(TStream& Stream, TXmlDocument* Document, TXmlElem* Parent,
                          TXmlElems* Target, TLoneText* LoneText) {
  return TChildListReader(Stream, Document, Parent, Target, LoneText).Read();
}

void AppendTextNode(TXmlElems& List, TXmlElem* Parent, std::string Text) {
  auto node = std::make_unique<TXmlElemText>(Parent);
  node->Value = std::move(Text);
  List.Append(node.get());
  node.release();
}

std::string TXmlElems::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  return ReadChildList(Stream, Document, Parent(), this, nullptr);
}

} // namespace tagcarry
