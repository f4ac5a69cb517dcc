/*
 * Builds the XML text of record files in memory, line by line, from records and a layout. The
 * layout's encoding is only named in the declaration; no bytes are converted, so the texts must
 * already be in it.
 */
#include "tests/support/RecordFiles.h"

namespace tagcarry {

namespace {

std::string Line(const TRecordsLayout& Layout, int Level, const std::string& Text) {
  std::string line;
  for (int i = 0; i < Level; ++i)
    line += Layout.Indent;
  return line + Text + Layout.Eol;
}

// Text goes in unescaped, so markup or raw code page bytes in a record reach the file as given.
std::string Element(const std::string& Name, const std::string& Text) {
  return "<" + Name + ">" + Text + "</" + Name + ">";
}

} // namespace

std::string RecordsXml(const std::vector<TRecord>& Records, const TRecordsLayout& Layout) {
  const std::string encoding =
      Layout.Encoding.empty() ? "" : " encoding=\"" + Layout.Encoding + "\"";
  std::string xml = Line(Layout, 0, "<?xml version=\"1.0\"" + encoding + "?>");
  xml += Line(Layout, 0, "<Texts>");
  for (const TRecord& record : Records) {
    xml += Line(Layout, 1, "<Text>");
    xml += Line(Layout, 2, Element("Tag", record.Tag));
    xml += Line(
        Layout, 2,
        Element("English", record.English.empty() ? record.Tag + " in English" : record.English));
    // An empty Russian text still writes an empty element; only an absent one leaves the element
    // out.
    if (record.Russian)
      xml += Line(Layout, 2, Element("Russian", *record.Russian));
    xml += Line(Layout, 1, "</Text>");
  }
  return xml + Line(Layout, 0, "</Texts>");
}

std::string SwordFile(const std::string& Russian, const TRecordsLayout& Layout) {
  // The record's fields go in declaration order: tag, Russian, English.
  return RecordsXml({{"K1", Russian, "Sword"}}, Layout);
}

} // namespace tagcarry
