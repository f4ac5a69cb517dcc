#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

namespace {

// Comments and CDATA sections: opener, content as stored (never escaped), closer.
void WriteDelimited(TStream& Stream, const std::string& Indent, std::string_view Opener,
                    std::string_view Content, std::string_view Closer) {
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  sink.Text() += Indent;
  sink.Text() += Opener;
  sink.EndPiece();
  if (!Content.empty())
    sink.Put(Content);
  sink.Put(Closer);
}

void AppendQuoted(std::string& Piece, std::string_view Name, std::string_view Value) {
  Piece += Name;
  Piece += "=\"";
  Piece += Value;
  Piece += '"';
}

} // namespace

void TXmlElemComment::SaveToStream(TStream& Stream, const std::string& Indent,
                                   TXmlDocument* Document) {
  WriteDelimited(Stream, Indent, "<!--", Value, "-->\r\n");
  ReportNodeSaved(Document);
}

void TXmlElemCData::SaveToStream(TStream& Stream, const std::string& Indent,
                                 TXmlDocument* Document) {
  WriteDelimited(Stream, Indent, "<![CDATA[", Value, "]]>\r\n");
  ReportNodeSaved(Document);
}

void TXmlElemHeader::SaveToStream(TStream& Stream, const std::string& Indent,
                                  TXmlDocument* Document) {
  {
    TSaveScope save(Stream);
    TSaveSink& sink = save.Sink();
    std::string& piece = sink.Text();
    piece += Indent;
    piece += "<?xml ";
    AppendQuoted(piece, "version", Version);
    if (!Encoding.empty())
      AppendQuoted(piece += ' ', "encoding", Encoding);
    if (Standalone)
      AppendQuoted(piece += ' ', "standalone", "yes");
    piece += "?>";
    piece += CrLf;
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElemDocType::SaveToStream(TStream& Stream, const std::string&, TXmlDocument* Document) {
  {
    // A DOCTYPE always starts its line: it stands only in the prolog.
    TSaveScope save(Stream);
    TSaveSink& sink = save.Sink();
    std::string& piece = sink.Text();
    piece += "<!DOCTYPE ";
    piece += Value;
    piece += '>';
    piece += CrLf;
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElemSheet::SaveToStream(TStream& Stream, const std::string& Indent,
                                 TXmlDocument* Document) {
  {
    TSaveScope save(Stream);
    TSaveSink& sink = save.Sink();
    std::string& piece = sink.Text();
    piece += Indent;
    piece += "<?xml-stylesheet";
    if (const TXmlProps* props = PropsIfAny())
      for (int i = 0, n = props->Count(); i < n; ++i)
        props->Item(i)->AppendTo(piece);
    piece += "?>";
    piece += CrLf;
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

} // namespace tagcarry
