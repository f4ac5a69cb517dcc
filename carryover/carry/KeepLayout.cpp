#include "carryover/carry/KeepLayout.h"

#include "xml/XmlDocument.h"

#include <algorithm>

namespace tagcarry {

namespace {

bool IsEmptyElementTag(std::string_view Original, const TXmlElemSpan& Span) {
  return Span.End - Span.Start >= 3 &&
         Original.substr(static_cast<std::size_t>(Span.End - 2), 2) == "/>";
}

// The tag name as the start tag spells it, prefix included: what its end tag must repeat.
std::string_view WrittenName(std::string_view Original, std::int64_t Start) {
  const std::size_t from = static_cast<std::size_t>(Start) + 1;
  const std::size_t to = Original.find_first_of(" \t\r\n/>", from);
  return Original.substr(from, to - from);
}

void AppendSplice(std::string& Out, std::string_view Original, const TTextSplice& Splice) {
  const auto at = [](std::int64_t Offset) { return static_cast<std::size_t>(Offset); };
  const TXmlElemSpan& span = Splice.Span;
  if (!IsEmptyElementTag(Original, span)) {
    Out.append(Original.substr(at(span.Start), at(span.ContentBegin - span.Start)));
    Out += Splice.Content;
    Out.append(Original.substr(at(span.ContentEnd), at(span.End - span.ContentEnd)));
    return;
  }
  // "<a x='1'/>" becomes "<a x='1'>" content "</a>": the tag without its "/>".
  const std::size_t close = at(span.End) - 2;
  Out.append(Original.substr(at(span.Start), close - at(span.Start)));
  Out += '>';
  Out += Splice.Content;
  Out += "</";
  Out += WrittenName(Original, span.Start);
  Out += '>';
}

// True for text that every reading gives back byte for byte: no markup, no reference, no
// control byte, no space first and no two spaces in a row.
bool ReadsAsItself(std::string_view Bytes) {
  char previous = ' ';
  for (const char byte : Bytes) {
    if (byte == '<' || byte == '&' || static_cast<unsigned char>(byte) < 0x20 ||
        (byte == ' ' && previous == ' '))
      return false;
    previous = byte;
  }
  return true;
}

// True when Bytes, read as an element's content, give exactly Text and no child.
bool ReadsAs(std::string_view Bytes, const std::string& Text) {
  if (Bytes.find('<') != std::string_view::npos)
    return false;
  if (ReadsAsItself(Bytes))
    return Bytes == Text;
  const std::string element = "<x>" + std::string(Bytes) + "</x>";
  TMemoryStream stream;
  stream.Write(element.data(), static_cast<std::int64_t>(element.size()));
  stream.Seek(0);
  try {
    TXmlDocument document;
    document.LoadFromMemory(stream);
    return document.Root().ChildCount() == 0 && document.Root().Value == Text;
  } catch (const TXmlInvalid&) {
    return false;
  }
}

} // namespace

std::string SplicedBytes(std::string_view Original, std::vector<TTextSplice> Splices) {
  std::sort(Splices.begin(), Splices.end(),
            [](const TTextSplice& A, const TTextSplice& B) { return A.Span.Start < B.Span.Start; });
  std::string out;
  out.reserve(Original.size() + Original.size() / 16);
  std::size_t copied = 0;
  for (const TTextSplice& splice : Splices) {
    out.append(Original.substr(copied, static_cast<std::size_t>(splice.Span.Start) - copied));
    AppendSplice(out, Original, splice);
    copied = static_cast<std::size_t>(splice.Span.End);
  }
  out.append(Original.substr(copied));
  return out;
}

std::string CarriedContent(std::string_view OldBytes, const std::string& Text) {
  if (ReadsAs(OldBytes, Text))
    return std::string(OldBytes);
  std::string escaped;
  AppendEscaped(Text, escaped);
  return escaped;
}

} // namespace tagcarry
