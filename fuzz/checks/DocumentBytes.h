#pragma once

// Loading documents from bytes and saving them to bytes, for the fuzz checks.

#include "xml/XmlDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

// The outcome of loading bytes into a document: Failure holds the message of a failed load.
// A load that raises anything but the library's own failure is not caught here: it
// travels on as the finding it is.
struct TLoadOutcome {
  std::optional<std::string> Failure;
};

TLoadOutcome LoadBytes(TXmlDocument& Document, std::string_view Data);
std::string SaveBytes(TXmlDocument& Document);

// Saves Document and loads what it wrote into a fresh document, which must succeed; when
// the tree WritesBackExactly, saving the fresh document must give the same bytes again.
// Otherwise the round trip is repeated on the fresh document (each round unescapes one
// layer of raw references and settles the blanks) until a tree writes back exactly, and
// that one must then hold to it; after MaxNormalisingRounds rounds the check gives up.
// Trees that do not WritesReadably are only saved. Gives the broken property.
std::optional<std::string> CheckSavedRoundTrip(TXmlDocument& Document);

inline constexpr int MaxNormalisingRounds = 16;

// False when the tree holds what the reader accepts but the writer cannot write in a form
// the reader accepts: an attribute without name and prefix (read from «x::="v"», written as
// «="v"»); an element whose prefix and name, as written, begin like other markup (a root
// «!io:» read from «<x:!io:/>» meets the prolog reader; a child «!--:» becomes a comment);
// an element without name or prefix that has attributes (read from «<x:: a='1'/>»); a
// declaration whose version or encoding holds a double quote (read from «&quot;» or from
// between apostrophes), written as stored between double quotes.
// Such a tree is only saved, not read back.
bool WritesReadably(TXmlDocument& Document);

// True when every value in the tree reads back as itself from where the writer puts it,
// so that one save and load must give the same bytes again. These values do not, by the
// rules of reading and writing themselves, and make it false:
// - a value in which "&" is followed by "#": the encoder leaves such a pair as it is, so
//   the value reads back as the reference it spells;
// - an element or text value that starts with a blank (tab included) or holds a run of
//   blanks (CR, LF, space): the writer writes blanks as they are, the reader skips leading
//   ones and collapses runs;
// - a text node whose value does not end in a blank: the line break the writer puts after
//   it is read back into it, as one CR; likewise an element whose only child is a text node,
//   which reads back as the element's value.
bool WritesBackExactly(TXmlDocument& Document);

// A short, printable form of bytes for failure descriptions.
std::string Printable(std::string_view Bytes);

} // namespace tagcarry
