#include "xml/SimpleXML.h"

void TJvSimpleXmlElemsProlog::SaveToStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXml::SaveToFile(const std::string&) { throw Exception("not implemented yet"); }
void TJvSimpleXml::SaveToStream(TStream&) { throw Exception("not implemented yet"); }
