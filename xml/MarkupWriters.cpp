#include "xml/SimpleXML.h"

void TJvSimpleXmlElemComment::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemCData::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemHeader::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemDocType::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemSheet::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
