#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

namespace {

// Comments and CDATA sections: opener, content as stored (never escaped), closer.
void WriteDelimited(TStream& Stream, const std::string& Indent, std::string_view Opener,
                    std::string_view Content, std::string_view Closer) {
  {
    TPieceBuffer piece(Stream);
    piece << Indent << Opener;
    piece.WriteTo(Stream);
  }
  if (!Content.empty())
    Stream.Write(Content.data(), static_cast<std::int64_t>(Content.size()));
  Stream.Write(Closer.data(), static_cast<std::int64_t>(Closer.size()));
}

void AppendQuoted(TPieceBuffer& Piece, std::string_view Name, std::string_view Value) {
  Piece << Name << "=\"" << Value << '"';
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
    TPieceBuffer piece(Stream);
    piece << Indent << "<?xml ";
    AppendQuoted(piece, "version", Version);
    if (!Encoding.empty())
      AppendQuoted(piece << ' ', "encoding", Encoding);
    if (Standalone)
      AppendQuoted(piece << ' ', "standalone", "yes");
    piece << "?>" << CrLf;
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

void TXmlElemDocType::SaveToStream(TStream& Stream, const std::string&, TXmlDocument* Document) {
  {
    // A DOCTYPE always starts its line: it stands only in the prolog.
    TPieceBuffer piece(Stream);
    piece << "<!DOCTYPE " << Value << '>' << CrLf;
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

void TXmlElemSheet::SaveToStream(TStream& Stream, const std::string& Indent,
                                 TXmlDocument* Document) {
  {
    const TSaveEscaping escaping;
    TPieceBuffer piece(Stream);
    piece << Indent << "<?xml-stylesheet";
    if (const TXmlProps* props = PropsIfAny())
      for (int i = 0, n = props->Count(); i < n; ++i)
        props->Item(i)->AppendTo(piece.str());
    piece << "?>" << CrLf;
    piece.WriteTo(Stream);
  }
  ReportNodeSaved(Document);
}

} // namespace tagcarry
