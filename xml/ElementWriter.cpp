#include "xml/SimpleXML.h"
#include "xml/WriterSupport.h"

namespace {

// The tag name as written: the prefix and ":" before it when the element has one.
void AppendTagName(TPieceBuffer& Piece, const TJvSimpleXmlElem& Element) {
  if (!Element.NameSpace.empty())
    Piece << Element.NameSpace << ':';
  Piece << Element.Name();
}

void AppendEndTag(TPieceBuffer& Piece, const TJvSimpleXmlElem& Element) {
  Piece << "</";
  AppendTagName(Piece, Element);
  Piece << '>' << CrLf;
}

} // namespace

// ---------------------------------------------------------------- elements and text

void TJvSimpleXmlElemClassic::SaveToStream(TStream& Stream, const std::string& Indent,
                                           TJvSimpleXml* Document) {
  {
    TPieceBuffer piece;
    piece << Indent << '<';
    AppendTagName(piece, *this);
    piece.WriteTo(Stream);
  }
  // Lists nobody asked for stay uncreated: an absent list writes exactly like an empty one.
  if (TJvSimpleXmlProps* props = PropsIfAny())
    props->SaveToStream(Stream);
  if (ChildCount() == 0) {
    TPieceBuffer piece;
    piece << '>';
    piece.Encoded(Value);
    AppendEndTag(piece, *this);
    piece.WriteTo(Stream);
  } else {
    Stream.Write(">\r\n", 3);
    ItemsIfAny()->SaveToStream(Stream, Indent + ' ', Document);
    TPieceBuffer piece;
    piece << Indent;
    AppendEndTag(piece, *this);
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

void TJvSimpleXmlElemText::SaveToStream(TStream& Stream, const std::string& Indent,
                                        TJvSimpleXml* Document) {
  if (!Value.empty()) {
    TPieceBuffer piece;
    piece << Indent;
    piece.Encoded(Value);
    piece << CrLf;
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

// ---------------------------------------------------------------- attributes

void TJvSimpleXmlProp::AppendTo(std::string& Dest) const {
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

std::string TJvSimpleXmlProp::SaveToString() const {
  std::string text;
  AppendTo(text);
  return text;
}

void TJvSimpleXmlProps::SaveToStream(TStream& Stream) {
  const int count = Count();
  if (count == 0)
    return;
  TPieceBuffer piece;
  for (int i = 0; i < count; ++i)
    List->Objects(i)->AppendTo(piece.str());
  piece.WriteTo(Stream);
}
