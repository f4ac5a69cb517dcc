#pragma once

// The readers, one plain function per kind of node, all over the one cursor. Each starts on
// the node's first byte and leaves the cursor after the node's last. A reader given a
// document reports load progress and parse events to it; none is given to the readers of
// nested nodes.

#include "xml/detail/Cursor.h"

#include <memory>
#include <string>

namespace tagcarry::xmlread {

// Runs DecodeHook over Text; before any document has installed a hook, Text stays as read.
inline void DecodeText(std::string& Text, bool CollapseBlanks) {
  if (DecodeHook)
    DecodeHook(Text, CollapseBlanks);
}

void ReadProlog(TCursor& Cursor, TXmlElemsProlog& Prolog, TXmlDocument* Document);
void ReadElement(TCursor& Cursor, TXmlElemClassic& Element, TXmlDocument* Document);

// An element's content as one text run and nothing else, held back from becoming a node.
struct TLoneText {
  std::string Text;
  bool Present = false;
};

// How a child list ended: the text between "</" and ">" of its end tag, and that tag's "<";
// none when the data ended first.
struct TListEnd {
  std::string Name;
  const char* Tag = nullptr;
};

// Reads children up to the end tag that closes the list. They go into Target, or, when
// Target is none, into Parent's child list, created only when a child is appended. When
// Lone is given and the content is one text run and nothing else, the run goes there.
TListEnd ReadChildren(TCursor& Cursor, TXmlElem* Parent, TXmlElems* Target, TXmlDocument* Document,
                      TLoneText* Lone);

// Reads attributes up to the "/", ">" or "?" after them, where the cursor is left. They go
// into Target, or, when Target is none, into Owner's list, created only when one is read.
void ReadAttributes(TCursor& Cursor, TXmlProps* Target, TXmlElem* Owner);

// A text run up to the "<" that ends it, each run of spaces kept as one, decoded.
std::string ReadTextRun(TCursor& Cursor, TXmlDocument* Document);

void ReadText(TCursor& Cursor, TXmlElemText& Node, TXmlDocument* Document);
void ReadComment(TCursor& Cursor, TXmlElemComment& Node, TXmlDocument* Document);
void ReadCData(TCursor& Cursor, TXmlElemCData& Node, TXmlDocument* Document);
void ReadHeader(TCursor& Cursor, TXmlElemHeader& Node, TXmlDocument* Document);
void ReadDocType(TCursor& Cursor, TXmlElemDocType& Node, TXmlDocument* Document);
void ReadSheet(TCursor& Cursor, TXmlElemSheet& Node, TXmlDocument* Document);

// Reads Node, a new node of the kind Read reads, with no document, and gives it.
template <class TNode, void (*Read)(TCursor&, TNode&, TXmlDocument*)>
std::unique_ptr<TXmlElem> ReadNew(TCursor& Cursor, std::unique_ptr<TNode> Node) {
  Read(Cursor, *Node, nullptr);
  return Node;
}

} // namespace tagcarry::xmlread
