#include "xml/BlockReader.h"
#include "xml/ByteClasses.h"

#include <memory>
#include <string_view>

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
  TPrologScanner(TStream& Stream, TJvSimpleXml* Document) : Reader(Stream, Document) {}

  TPrologStep Scan() {
    while (Reader.More()) {
      if (Step())
        return Found;
    }
    // A truncated file must not load as an empty document.
    if (Length > 0)
      throw TJvSimpleXmlInvalid("Invalid XML Element: Unexpected end of data");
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
    throw TJvSimpleXmlInvalid("Invalid Document: Unexpected text in file prolog.");
  }

  TBlockReader Reader;
  char Opener[16] = {}; // no opener the prolog knows is longer
  std::size_t Length = 0;
  TPrologStep Found{TPrologItem::EndOfData, 0};
};

std::unique_ptr<TJvSimpleXmlElem> CreatePrologNode(TPrologItem Item) {
  switch (Item) {
  case TPrologItem::Comment:
    return std::make_unique<TJvSimpleXmlElemComment>(nullptr);
  case TPrologItem::Sheet:
    return std::make_unique<TJvSimpleXmlElemSheet>(nullptr);
  case TPrologItem::Header:
    return std::make_unique<TJvSimpleXmlElemHeader>();
  default:
    return std::make_unique<TJvSimpleXmlElemDocType>(nullptr);
  }
}

} // namespace

void TJvSimpleXmlElemsProlog::LoadFromStream(TStream& Stream, TJvSimpleXml* Document) {
  for (bool readNode = false;; readNode = true) {
    const TPrologStep step = TPrologScanner(Stream, Document).Scan();
    Stream.Seek(step.Start);
    // A prolog with no root after it is a file cut short: loading it as an empty document
    // would have it rewritten as one.
    if (step.Item == TPrologItem::EndOfData && readNode)
      throw TJvSimpleXmlInvalid("Invalid XML Element: Unexpected end of data");
    if (step.Item == TPrologItem::RootStart || step.Item == TPrologItem::EndOfData)
      return;
    std::unique_ptr<TJvSimpleXmlElem> node = CreatePrologNode(step.Item);
    node->LoadFromStream(Stream, nullptr);
    Append(node.get());
    node.release();
  }
}

void TJvSimpleXml::LoadFromFile(const std::string& AFileName) {
  TMemoryStream stream;
  stream.LoadFromFile(AFileName);
  LoadFromStream(stream);
}

void TJvSimpleXml::LoadFromStream(TStream& Stream) {
  FRoot->Clear();
  FProlog->Clear();
  if (OnLoadProgress) {
    OnLoadProgress(this, Stream.Position(), Stream.Size());
    FProlog->LoadFromStream(Stream, this);
    FRoot->LoadFromStream(Stream, this);
    OnLoadProgress(this, Stream.Position(), Stream.Size());
    return;
  }
  TJvSimpleXml* const document = OnTagParsed || OnValueParsed ? this : nullptr;
  FProlog->LoadFromStream(Stream, document);
  FRoot->LoadFromStream(Stream, document);
}
