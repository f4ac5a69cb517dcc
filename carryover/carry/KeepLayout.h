#pragma once

// Results that keep the new file's own bytes: only the contents of the elements whose text
// was carried change, so a diff of the new version against the result shows just them.

#include "xml/XmlDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace tagcarry {

// One element to rewrite: where it stands in the original bytes, and its new content.
struct TTextSplice {
  TXmlElemSpan Span;
  std::string Content;
};

// Original with each splice's content put in place; an empty-element tag gets a start tag
// and an end tag around its content. The splices may come in any order but must not
// overlap.
std::string SplicedBytes(std::string_view Original, std::vector<TTextSplice> Splices);

// The content bytes that carry Text: OldBytes (the old element's content as it stands in the
// old file, with its own references) when reading them gives Text, else Text escaped as the
// writer escapes values.
std::string CarriedContent(std::string_view OldBytes, const std::string& Text);

} // namespace tagcarry
