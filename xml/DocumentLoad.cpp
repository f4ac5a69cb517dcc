#include "xml/BlockReader.h"
#include "xml/ByteClasses.h"
#include "xml/ReaderParts.h"

#include <memory>
#include <string_view>

namespace tagcarry {

namespace {

using xmlbytes::Is;

enum class TPrologItem { Comment, Sheet, Header, DocType, RootStart, EndOfData };

// What the scan of the prolog found next, and where it begins.
struct TPrologStep {
  TPrologItem Item;
  std::int64_t Start;
};

// The markup the prolog knows, by its opener. "<?xml" followed by any blank is the
// declaration; "<![CDATA[" ends the prolog.
constexpr std::string_view PrologOpeners[] = {"<!--", "<!DOCTYPE", "<![CDATA[", "<?xml-stylesheet"};

// Scans the bytes before the root element from where the stream stands to the start of the
// next piece of markup.
class TPrologScanner {
public:
  TPrologScanner(TStream& Stream, TXmlDocument* Document) : Reader(Stream, Document) {}

  TPrologStep Scan() {
    while (Reader.More()) {
      if (Step())
        return Found;
    }
    // A truncated file must not load as an empty document.
    if (Length > 0)
      throw TXmlInvalid("Invalid XML Element: Unexpected end of data");
    return {TPrologItem::EndOfData, Reader.Position()};
  }

private:
  // Examines the bytes left in the block; true when Found holds the outcome.
  bool Step() {
    const char*& p = Reader.Cur;
    const char* end = Reader.End;
    while (p < end) {
      if (Length == 0) {
        while (p < end && Is(xmlbytes::Blank, *p))
          ++p;
        if (p == end)
          return false;
        if (*p != '<')
          RaiseUnexpectedText();
      }
      Opener[Length++] = *p++;
      if (Length > 1 && Classify())
        return true;
    }
    return false;
  }

  // Decides what the opener collected so far stands for; false while that is still open.
  bool Classify() {
    const std::string_view opener(Opener, Length);
    if (opener == "<![CDATA[")
      return Decide(TPrologItem::RootStart);
    if (opener == "<!--")
      return Decide(TPrologItem::Comment);
    if (opener == "<?xml-stylesheet")
      return Decide(TPrologItem::Sheet);
    if (Length == 6 && opener.starts_with("<?xml") && Is(xmlbytes::Blank, opener[5]))
      return Decide(TPrologItem::Header);
    if (opener == "<!DOCTYPE")
      return Decide(TPrologItem::DocType);
    if (opener[1] != '!' && opener[1] != '?')
      return Decide(TPrologItem::RootStart);
    for (const std::string_view known : PrologOpeners)
      if (known.starts_with(opener))
        return false;
    // Nothing it could still become: the rest of the file would otherwise be swallowed.
    RaiseUnexpectedText();
  }

  bool Decide(TPrologItem Item) {
    Found = {Item, Reader.Position() - static_cast<std::int64_t>(Length)};
    return true;
  }

  [[noreturn]] static void RaiseUnexpectedText() {
    throw TXmlInvalid("Invalid Document: Unexpected text in file prolog.");
  }

  TBlockReader Reader;
  char Opener[16] = {}; // no opener the prolog knows is longer
  std::size_t Length = 0;
  TPrologStep Found{TPrologItem::EndOfData, 0};
};

std::unique_ptr<TXmlElem> CreatePrologNode(TPrologItem Item) {
  switch (Item) {
  case TPrologItem::Comment:
    return std::make_unique<TXmlElemComment>(nullptr);
  case TPrologItem::Sheet:
    return std::make_unique<TXmlElemSheet>(nullptr);
  case TPrologItem::Header:
    return std::make_unique<TXmlElemHeader>();
  default:
    return std::make_unique<TXmlElemDocType>(nullptr);
  }
}

} // namespace

void TXmlElemsProlog::LoadFromStream(TStream& Stream, TXmlDocument* Document) {
  for (bool readNode = false;; readNode = true) {
    const TPrologStep step = TPrologScanner(Stream, Document).Scan();
    Stream.Seek(step.Start);
    // A prolog with no root after it is a file cut short: loading it as an empty document
    // would have it rewritten as one.
    if (step.Item == TPrologItem::EndOfData && readNode)
      throw TXmlInvalid("Invalid XML Element: Unexpected end of data");
    if (step.Item == TPrologItem::RootStart || step.Item == TPrologItem::EndOfData)
      return;
    std::unique_ptr<TXmlElem> node = CreatePrologNode(step.Item);
    node->LoadFromStream(Stream, nullptr);
    Append(node.get());
    node.release();
  }
}

void TXmlDocument::LoadFromFile(const std::string& AFileName) {
  TMemoryStream stream;
  stream.LoadFromFile(AFileName);
  LoadFromStream(stream);
}

namespace {

// Lets the element readers of one load report spans to Document, when it listens.
class TSpanScope {
public:
  TSpanScope(TXmlDocument* Document, const TStream& Stream) : Saved(SpanListener()) {
    SpanListener() = {Document->OnElementSpan ? Document : nullptr, Stream.Position()};
  }
  ~TSpanScope() { SpanListener() = Saved; }
  TSpanScope(const TSpanScope&) = delete;
  TSpanScope& operator=(const TSpanScope&) = delete;

private:
  TSpanListener Saved;
};

} // namespace

void TXmlDocument::LoadFromStream(TStream& Stream) {
  const TSpanScope spans(this, Stream);
  FRoot->Clear();
  FProlog->Clear();
  if (OnLoadProgress) {
    OnLoadProgress(this, Stream.Position(), Stream.Size());
    FProlog->LoadFromStream(Stream, this);
    FRoot->LoadFromStream(Stream, this);
    OnLoadProgress(this, Stream.Position(), Stream.Size());
    return;
  }
  TXmlDocument* const document = OnTagParsed || OnValueParsed ? this : nullptr;
  FProlog->LoadFromStream(Stream, document);
  FRoot->LoadFromStream(Stream, document);
}

} // namespace tagcarry
