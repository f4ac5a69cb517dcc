/*
 * Writes comments, CDATA sections, the XML declaration, DOCTYPEs and stylesheet instructions back
 * as markup. Each SaveToStream adds its pieces to the sink of a TSaveScope opened on the stream
 * and reports the node only after that scope has been destroyed, which is what the inner braces
 * are for. Stored values go out here without escaping; a stylesheet's attributes are left to
 * AddAttribute.
 */
#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

namespace tagcarry {

namespace {

// Comments and CDATA sections: opener, content as stored (never escaped), closer.
void WriteDelimited(TStream& Stream, const std::string& Indent, std::string_view Opener,
                    std::string_view Content, std::string_view Closer) {
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  sink.Add(Indent, Opener);
  sink.EndPiece();
  if (!Content.empty())
    sink.Put(Content);
  sink.Put(Closer);
}

// Adds no blank before the name: the version follows the one in the opener, and the other calls
// add their own first.
void AddQuoted(TSaveSink& Sink, std::string_view Name, std::string_view Value) {
  Sink.Add(Name, "=\"", Value, '"');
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
    sink.Add(Indent, "<?xml ");
    AddQuoted(sink, "version", Version);
    // XML fixes the order version, encoding, standalone. An empty encoding is left out whole.
    if (!Encoding.empty()) {
      sink.Add(' ');
      AddQuoted(sink, "encoding", Encoding);
    }
    // False is written as no attribute, which ReadHeader reads back as false.
    if (Standalone) {
      sink.Add(' ');
      AddQuoted(sink, "standalone", "yes");
    }
    sink.Add("?>", CrLf);
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElemDocType::SaveToStream(TStream& Stream, const std::string&, TXmlDocument* Document) {
  {
    // A DOCTYPE always starts its line: it stands only in the prolog.
    TSaveScope save(Stream);
    TSaveSink& sink = save.Sink();
    sink.Add("<!DOCTYPE ", Value, '>', CrLf);
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

void TXmlElemSheet::SaveToStream(TStream& Stream, const std::string& Indent,
                                 TXmlDocument* Document) {
  {
    TSaveScope save(Stream);
    TSaveSink& sink = save.Sink();
    sink.Add(Indent, "<?xml-stylesheet");
    // PropsIfAny, unlike Props, creates no list, so saving a sheet leaves its node as it was.
    if (const TXmlProps* props = PropsIfAny())
      for (int i = 0, n = props->Count(); i < n; ++i)
        AddAttribute(sink, *props->Item(i));
    sink.Add("?>", CrLf);
    sink.EndPiece();
  }
  ReportNodeSaved(Document);
}

} // namespace tagcarry
