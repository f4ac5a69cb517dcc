#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

namespace {

// Indent, "<" and the tag name as written: the prefix and ":" before it when the element has
// one.
void AddStartTag(TSaveSink& Sink, std::string_view Indent, const TXmlElem& Element) {
  if (Element.NameSpace.empty())
    Sink.Add(Indent, '<', Element.Name());
  else
    Sink.Add(Indent, '<', Element.NameSpace, ':', Element.Name());
}

void AddEndTag(TSaveSink& Sink, std::string_view Indent, const TXmlElem& Element) {
  if (Element.NameSpace.empty())
    Sink.Add(Indent, "</", Element.Name(), ">\r\n");
  else
    Sink.Add(Indent, "</", Element.NameSpace, ':', Element.Name(), ">\r\n");
}

} // namespace

// ---------------------------------------------------------------- elements and text

void TXmlElemClassic::SaveToStream(TStream& Stream, const std::string& Indent,
                                   TXmlDocument* Document) {
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  AddStartTag(sink, Indent, *this);
  sink.EndPiece();
  // Lists nobody asked for stay uncreated: an absent list writes exactly like an empty one.
  if (TXmlProps* props = PropsIfAny())
    props->SaveToStream(sink);
  if (ChildCount() == 0) {
    sink.Add('>');
    sink.AddEncoded(Value);
    AddEndTag(sink, {}, *this);
    sink.EndPiece();
  } else {
    sink.Put(">\r\n");
    ItemsIfAny()->SaveToStream(sink, Indent + ' ', Document);
    AddEndTag(sink, Indent, *this);
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElemText::SaveToStream(TStream& Stream, const std::string& Indent,
                                TXmlDocument* Document) {
  TSaveScope save(Stream);
  if (!Value.empty()) {
    TSaveSink& sink = save.Sink();
    sink.Add(Indent);
    sink.AddEncoded(Value);
    sink.Add(CrLf);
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

// Written as a save writes it, through a sink of its own on Dest that grows by what is added.
void TXmlProp::AppendTo(std::string& Dest) const {
  TSaveSink sink(Dest, TSaveSink::PieceByPiece);
  AddAttribute(sink, *this);
}

void AddAttribute(TSaveSink& Sink, const TXmlProp& Prop) {
  if (Prop.NameSpace.empty())
    Sink.Add(' ', Prop.Name, "=\"");
  else
    Sink.Add(' ', Prop.NameSpace, ':', Prop.Name, "=\"");
  Sink.AddEncoded(Prop.Value);
  Sink.Add('"');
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
    AddAttribute(sink, *FData[i]);
  sink.EndPiece();
}

} // namespace tagcarry
