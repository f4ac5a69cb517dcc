#pragma once

// Pieces the element, child-list and markup readers share. Internal to the library.

#include "xml/XmlDocument.h"

#include <cstdint>
#include <string>

namespace tagcarry {

// Runs DecodeHook over Text; before any document has installed a hook, Text stays as read.
inline void DecodeText(std::string& Text, bool CollapseBlanks) {
  if (DecodeHook)
    DecodeHook(Text, CollapseBlanks);
}

// Reads an attribute list (see TXmlProps::LoadFromStream) into Target, or, when
// Target is none, into Owner's attribute list, created only when an attribute is read.
void ReadAttributeList(TStream& Stream, TXmlProps* Target, TXmlElem* Owner);

// A text run read up to the "<" that ends it, spaces collapsed and decoded.
struct TTextRun {
  std::string Text;
  std::int64_t End; // where the run stopped: its "<", or the end of the data
};
TTextRun ReadTextRun(TStream& Stream, TXmlDocument* Document);

// Reads an element's children up to its end tag and gives that tag's name ("" when the data
// ended first). Children go into Target, or, when Target is none, into Parent's child list,
// created only when a child is appended. When LoneText is given and the content turns out
// to be one text run and nothing else, the run is given there instead of becoming a node.
struct TLoneText {
  std::string Text;
  bool Present = false;
};
std::string ReadChildList(TStream& Stream, TXmlDocument* Document, TXmlElem* Parent,
                          TXmlElems* Target, TLoneText* LoneText);

// The document whose load is listening for element spans on this thread, and the stream
// position its input began at; none while no such load runs.
struct TSpanListener {
  TXmlDocument* Document = nullptr;
  std::int64_t InputStart = 0;
};
inline TSpanListener& SpanListener() {
  thread_local TSpanListener listener;
  return listener;
}

// Appends a text node holding Text to List, with Parent as its parent.
void AppendTextNode(TXmlElems& List, TXmlElem* Parent, std::string Text);

} // namespace tagcarry
