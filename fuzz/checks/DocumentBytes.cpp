#include "DocumentBytes.h"

#include <cstdio>

namespace tagcarry {

namespace {

bool HasRawReference(const std::string& Text) {
  return Text.find("&#") != std::string::npos;
}

bool IsBlank(char Byte) {
  return Byte == '\n' || Byte == '\r' || Byte == ' ';
}

// An element's own value or a text node's value, as the reader would give it back.
bool ReadsBackAsWritten(const std::string& Value) {
  if (HasRawReference(Value))
    return false;
  if (!Value.empty() && (IsBlank(Value.front()) || Value.front() == '\t'))
    return false;
  for (std::size_t i = 1; i < Value.size(); ++i)
    if (IsBlank(Value[i]) && IsBlank(Value[i - 1]))
      return false;
  return true;
}

// A value the declaration writes as stored, between double quotes, and reads decoded.
bool DeclarationValueReadsBack(const std::string& Value) {
  std::string decoded = Value;
  EntityDecode(decoded, false);
  return decoded == Value && Value.find('"') == std::string::npos;
}

bool AttributesReadBack(const TXmlElem& Element) {
  if (const TXmlProps* props = Element.PropsIfAny())
    for (int i = 0; i < props->Count(); ++i)
      if (HasRawReference(props->Item(i)->Value))
        return false;
  return true;
}

// An attribute read from «x::="v"» has neither name nor prefix, and is written as «="v"»,
// which no reader accepts.
bool HasNamelessAttribute(const TXmlElem& Element) {
  if (const TXmlProps* props = Element.PropsIfAny())
    for (int i = 0; i < props->Count(); ++i)
      if (props->Item(i)->Name.empty() && props->Item(i)->NameSpace.empty())
        return true;
  if (const TXmlElems* items = Element.ItemsIfAny())
    for (int i = 0; i < items->Count(); ++i)
      if (HasNamelessAttribute(*items->Item(i)))
        return true;
  return false;
}

bool ElementWritesBack(const TXmlElem& Element) {
  if (!AttributesReadBack(Element))
    return false;
  if (const auto* header = dynamic_cast<const TXmlElemHeader*>(&Element))
    return DeclarationValueReadsBack(header->Version) &&
           DeclarationValueReadsBack(header->Encoding);
  if (dynamic_cast<const TXmlElemText*>(&Element))
    return ReadsBackAsWritten(Element.Value) &&
           (Element.Value.empty() || IsBlank(Element.Value.back()));
  if (!dynamic_cast<const TXmlElemClassic*>(&Element))
    return true; // comments, CDATA, DOCTYPE: written as stored
  const TXmlElems* items = Element.ItemsIfAny();
  if (!items || items->Count() == 0)
    return ReadsBackAsWritten(Element.Value);
  if (items->Count() == 1 && dynamic_cast<const TXmlElemText*>(items->Item(0)))
    return false;
  for (int i = 0; i < items->Count(); ++i)
    if (!ElementWritesBack(*items->Item(i)))
      return false;
  return true;
}

template <class TTest> bool AnyNode(TXmlDocument& Document, TTest&& Test) {
  const TXmlElemsProlog& prolog = Document.Prolog();
  for (int i = 0; i < prolog.Count(); ++i)
    if (Test(*prolog.Item(i)))
      return true;
  return Test(Document.Root());
}

// Where two byte strings first differ, with a little of each around it.
std::string FirstDifference(const std::string& A, const std::string& B) {
  std::size_t at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at])
    ++at;
  const std::size_t from = at < 20 ? 0 : at - 20;
  return "at byte " + std::to_string(at) + ": \"" +
         Printable(std::string_view(A).substr(from, 60)) + "\" then \"" +
         Printable(std::string_view(B).substr(from, 60)) + "\"";
}

} // namespace

TLoadOutcome LoadBytes(TXmlDocument& Document, std::string_view Data) {
  TMemoryStream stream;
  stream.Write(Data.data(), static_cast<std::int64_t>(Data.size()));
  stream.Seek(0);
  try {
    Document.LoadFromStream(stream);
  } catch (const TXmlInvalid& failure) {
    return {failure.message()};
  }
  return {};
}

std::string SaveBytes(TXmlDocument& Document) {
  TMemoryStream stream;
  Document.SaveToStream(stream);
  return stream.ToString();
}

std::optional<std::string> CheckSavedRoundTrip(TXmlDocument& Document) {
  if (!WritesReadably(Document)) {
    SaveBytes(Document);
    return std::nullopt;
  }
  bool exact = WritesBackExactly(Document);
  std::string written = SaveBytes(Document);
  for (int round = 1; round <= MaxNormalisingRounds; ++round) {
    TXmlDocument next;
    if (const TLoadOutcome loaded = LoadBytes(next, written); loaded.Failure)
      return "save " + std::to_string(round) + " does not load: " + *loaded.Failure + " in \"" +
             Printable(written) + "\"";
    // A save may itself make what does not write readably: a declaration's "&quot;", written
    // as stored, reads back as a double quote.
    if (!WritesReadably(next)) {
      SaveBytes(next);
      return std::nullopt;
    }
    const std::string again = SaveBytes(next);
    if (exact) {
      if (again != written)
        return "save " + std::to_string(round + 1) + " differs " + FirstDifference(written, again);
      return std::nullopt;
    }
    exact = WritesBackExactly(next);
    written = again;
  }
  return std::nullopt;
}

namespace {

// The text an element's tags start with: its prefix and ":", then its name.
std::string TagText(const TXmlElem& Element) {
  return Element.NameSpace.empty() ? Element.Name() : Element.NameSpace + ":" + Element.Name();
}

bool HasAttributes(const TXmlElem& Element) {
  return Element.PropsIfAny() && Element.PropsIfAny()->Count() > 0;
}

// An element whose tags cannot be read back as its own: its tag text reads as other
// markup where it stands, or is empty while attributes follow it.
bool HasUnwritableTag(const TXmlElem& Element, bool IsRoot) {
  if (!dynamic_cast<const TXmlElemClassic*>(&Element))
    return false;
  const std::string tag = TagText(Element);
  if (tag.empty() && HasAttributes(Element))
    return true;
  if (IsRoot ? (tag.starts_with("!") || tag.starts_with("?")) && !tag.starts_with("![CDATA[")
             : tag.starts_with("!--") || tag.starts_with("![CDATA["))
    return true;
  if (const TXmlElems* items = Element.ItemsIfAny())
    for (int i = 0; i < items->Count(); ++i)
      if (HasUnwritableTag(*items->Item(i), false))
        return true;
  return false;
}

// A declaration whose version or encoding holds a double quote, which it writes as stored
// between double quotes.
bool HasQuoteInDeclaration(const TXmlElem& Node) {
  const auto* header = dynamic_cast<const TXmlElemHeader*>(&Node);
  return header && (header->Version.find('"') != std::string::npos ||
                    header->Encoding.find('"') != std::string::npos);
}

} // namespace

bool WritesReadably(TXmlDocument& Document) {
  return !AnyNode(Document, HasNamelessAttribute) && !AnyNode(Document, HasQuoteInDeclaration) &&
         !HasUnwritableTag(Document.Root(), true);
}

bool WritesBackExactly(TXmlDocument& Document) {
  return !AnyNode(Document, [](const TXmlElem& Node) { return !ElementWritesBack(Node); });
}

std::string Printable(std::string_view Bytes) {
  std::string out;
  for (const char c : Bytes.substr(0, 400)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127 && b != '\\') {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      out += escaped;
    }
  }
  if (Bytes.size() > 400)
    out += "...";
  return out;
}

} // namespace tagcarry
