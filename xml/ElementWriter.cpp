#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

namespace {

// The tag name as written: the prefix and ":" before it when the element has one.
void AppendTagName(TPieceBuffer& Piece, const TXmlElem& Element) {
  if (!Element.NameSpace.empty())
    Piece << Element.NameSpace << ':';
  Piece << Element.Name();
}

void AppendEndTag(TPieceBuffer& Piece, const TXmlElem& Element) {
  Piece << "</";
  AppendTagName(Piece, Element);
  Piece << '>' << CrLf;
}

} // namespace

// ---------------------------------------------------------------- elements and text

void TXmlElemClassic::SaveToStream(TStream& Stream, const std::string& Indent,
                                   TXmlDocument* Document) {
  const TSaveEscaping escaping;
  {
    TPieceBuffer piece(Stream);
    piece << Indent << '<';
    AppendTagName(piece, *this);
    piece.WriteTo(Stream);
  }
  // Lists nobody asked for stay uncreated: an absent list writes exactly like an empty one.
  if (TXmlProps* props = PropsIfAny())
    props->SaveToStream(Stream);
  if (ChildCount() == 0) {
    TPieceBuffer piece(Stream);
    piece << '>';
    piece.Encoded(Value);
    AppendEndTag(piece, *this);
    piece.WriteTo(Stream);
  } else {
    Stream.Write(">\r\n", 3);
    ItemsIfAny()->SaveToStream(Stream, Indent + ' ', Document);
    TPieceBuffer piece(Stream);
    piece << Indent;
    AppendEndTag(piece, *this);
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

void TXmlElemText::SaveToStream(TStream& Stream, const std::string& Indent,
                                TXmlDocument* Document) {
  const TSaveEscaping escaping;
  if (!Value.empty()) {
    TPieceBuffer piece(Stream);
    piece << Indent;
    piece.Encoded(Value);
    piece << CrLf;
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

void TXmlElems::SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) {
  const TSaveEscaping escaping;
  for (std::uint32_t i = 0; i < FCount; ++i)
    FData[i]->SaveToStream(Stream, Indent, Document);
}

// ---------------------------------------------------------------- attributes

void TXmlProp::AppendTo(std::string& Dest) const {
  Dest += ' ';
  if (!NameSpace.empty()) {
    Dest += NameSpace;
    Dest += ':';
  }
  Dest += Name;
  Dest += "=\"";
  AppendEncoded(Value, Dest);
  Dest += '"';
}

std::string TXmlProp::SaveToString() const {
  std::string text;
  AppendTo(text);
  return text;
}

void TXmlProps::SaveToStream(TStream& Stream) {
  const int count = Count();
  if (count == 0)
    return;
  const TSaveEscaping escaping;
  TPieceBuffer piece(Stream);
  for (int i = 0; i < count; ++i)
    FData[i]->AppendTo(piece.str());
  piece.WriteTo(Stream);
}

} // namespace tagcarry
