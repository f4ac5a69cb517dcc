#include "xml/SimpleXML.h"

void EntityDecode(std::string&, bool) { throw Exception("not implemented yet"); }
void PlainDecode(std::string&, bool) {}
