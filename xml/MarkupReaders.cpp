#include "xml/SimpleXML.h"

void TJvSimpleXmlElemComment::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemCData::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemHeader::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemDocType::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemSheet::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
