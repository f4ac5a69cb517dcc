#pragma once

// The readers, one plain function per kind of node, all over the one cursor. Each starts on
// the node's first byte and leaves the cursor after the node's last. A reader given a
// document reports load progress and parse events to it; none is given to the readers of
// nested nodes.

#include "xml/detail/Cursor.h"

#include <cstring>
#include <memory>
#include <string>

namespace tagcarry::xmlread {

// Text as the read's copy of the hook turns it, in Arena; with none (no document had
// installed a hook when the read started), Text stays as read. MayChange is false when our
// own decoders would give Text back unchanged (no "&", and no blank after a blank where
// blanks are collapsed): it is then kept as read (Cursor.Keep) when InInput, else copied.
// BlankAfterBlank false: no blank of Text directly follows another (see EntityDecodeInto).
std::string_view DecodeInto(const TCursor& Cursor, TXmlArena& Arena, std::string_view Text,
                            bool CollapseBlanks, bool MayChange, bool InInput,
                            bool BlankAfterBlank = true);

void ReadProlog(TCursor& Cursor, TXmlElemsProlog& Prolog, TXmlDocument* Document);
void ReadElement(TCursor& Cursor, TXmlElemClassic& Element, TXmlDocument* Document);

// An element's content as one text run and nothing else, held back from becoming a node.
struct TLoneText {
  std::string_view Text; // in the element's arena
  bool Present = false;
};

// How a child list ended: the text between "</" and ">" of its end tag, and that tag's "<";
// none when the data ended first.
struct TListEnd {
  std::string_view Name; // in the input
  const char* Tag = nullptr;
};

// The end tag whose "</" stands at Less, as far as its ">": that ">", with End set; none,
// End untouched, when the data ends first.
inline const char* FindEndTag(const char* Less, const char* DataEnd, TListEnd& End) {
  const char* name = Less + 2;
  const void* close = std::memchr(name, '>', static_cast<std::size_t>(DataEnd - name));
  if (!close)
    return nullptr;
  const char* last = static_cast<const char*>(close);
  End = {std::string_view(name, static_cast<std::size_t>(last - name)), Less};
  return last;
}

// Reads children up to the end tag that closes the list. They go into Target, or, when
// Target is none, into Parent's child list, created only when a child is appended. When
// Lone is given and the content is one text run and nothing else, the run goes there.
TListEnd ReadChildren(TCursor& Cursor, TXmlElem* Parent, TXmlElems* Target, TXmlDocument* Document,
                      TLoneText* Lone);

// Reads attributes up to the "/", ">" or "?" after them, where the cursor is left. They go
// into Target, or, when Target is none, into Owner's list, created only when one is read.
void ReadAttributes(TCursor& Cursor, TXmlProps* Target, TXmlElem* Owner);

// A text run up to the "<" that ends it, each run of spaces kept as one, decoded, in Arena.
std::string_view ReadTextRun(TCursor& Cursor, TXmlArena& Arena, TXmlDocument* Document);

void ReadText(TCursor& Cursor, TXmlElemText& Node, TXmlDocument* Document);
void ReadComment(TCursor& Cursor, TXmlElemComment& Node, TXmlDocument* Document);
void ReadCData(TCursor& Cursor, TXmlElemCData& Node, TXmlDocument* Document);
void ReadHeader(TCursor& Cursor, TXmlElemHeader& Node, TXmlDocument* Document);
void ReadDocType(TCursor& Cursor, TXmlElemDocType& Node, TXmlDocument* Document);
void ReadSheet(TCursor& Cursor, TXmlElemSheet& Node, TXmlDocument* Document);

// Reads a new node of the kind Read reads, made in Arena with Parent, with no document, and
// gives it.
template <class TNode, void (*Read)(TCursor&, TNode&, TXmlDocument*)>
TXmlElem& ReadNew(TCursor& Cursor, TXmlArena& Arena, TXmlElem* Parent) {
  TNode& node = *Arena.New<TNode>(Parent, Arena);
  Read(Cursor, node, nullptr);
  return node;
}

} // namespace tagcarry::xmlread
