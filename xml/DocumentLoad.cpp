#include "xml/SimpleXML.h"

void TJvSimpleXmlElemsProlog::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXml::LoadFromFile(const std::string&) { throw Exception("not implemented yet"); }
void TJvSimpleXml::LoadFromStream(TStream&) { throw Exception("not implemented yet"); }
