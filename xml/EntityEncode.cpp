#include "xml/SimpleXML.h"

void EntityEncode(std::string_view, std::string&) { throw Exception("not implemented yet"); }
void PlainEncode(std::string_view Source, std::string& Dest) { Dest.append(Source); }
