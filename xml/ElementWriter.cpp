#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

namespace {

// The tag name as written: the prefix and ":" before it when the element has one.
void AppendTagName(std::string& Piece, const TXmlElem& Element) {
  if (!Element.NameSpace.empty()) {
    Piece += Element.NameSpace;
    Piece += ':';
  }
  Piece += Element.Name();
}

void AppendEndTag(std::string& Piece, const TXmlElem& Element) {
  Piece += "</";
  AppendTagName(Piece, Element);
  Piece += '>';
  Piece += CrLf;
}

} // namespace

// ---------------------------------------------------------------- elements and text

void TXmlElemClassic::SaveToStream(TStream& Stream, const std::string& Indent,
                                   TXmlDocument* Document) {
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  std::string& piece = sink.Text();
  piece += Indent;
  piece += '<';
  AppendTagName(piece, *this);
  sink.EndPiece();
  // Lists nobody asked for stay uncreated: an absent list writes exactly like an empty one.
  if (TXmlProps* props = PropsIfAny())
    props->SaveToStream(sink);
  if (ChildCount() == 0) {
    piece += '>';
    AppendEncoded(Value, piece);
    AppendEndTag(piece, *this);
    sink.EndPiece();
  } else {
    sink.Put(">\r\n");
    ItemsIfAny()->SaveToStream(sink, Indent + ' ', Document);
    piece += Indent;
    AppendEndTag(piece, *this);
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElemText::SaveToStream(TStream& Stream, const std::string& Indent,
                                TXmlDocument* Document) {
  TSaveScope save(Stream);
  if (!Value.empty()) {
    TSaveSink& sink = save.Sink();
    std::string& piece = sink.Text();
    piece += Indent;
    AppendEncoded(Value, piece);
    piece += CrLf;
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElems::SaveToStream(TStream& Stream, const std::string& Indent, TXmlDocument* Document) {
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  for (std::uint32_t i = 0; i < FCount; ++i)
    FData[i]->SaveToStream(sink, Indent, Document);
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
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  for (int i = 0; i < count; ++i)
    FData[i]->AppendTo(sink.Text());
  sink.EndPiece();
}

} // namespace tagcarry
