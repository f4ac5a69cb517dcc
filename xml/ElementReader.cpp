#include "xml/SimpleXML.h"

void TJvSimpleXmlElemClassic::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemText::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
std::string TJvSimpleXmlElems::LoadFromStream(TStream&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlProps::LoadFromStream(TStream&) { throw Exception("not implemented yet"); }
