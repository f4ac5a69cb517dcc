#include "xml/SimpleXML.h"

void TJvSimpleXmlElemClassic::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlElemText::SaveToStream(TStream&, const std::string&, TJvSimpleXml*) { throw Exception("not implemented yet"); }
void TJvSimpleXmlProps::SaveToStream(TStream&) { throw Exception("not implemented yet"); }
std::string TJvSimpleXmlProp::SaveToString() const { throw Exception("not implemented yet"); }
void TJvSimpleXmlProp::AppendTo(std::string&) const { throw Exception("not implemented yet"); }
