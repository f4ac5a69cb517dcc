#include "xml/XmlDocument.h"
#include "xml/detail/ByteBlocks.h"
#include "xml/detail/ByteClass.h"

#include <bit>

namespace tagcarry {

namespace {

// The first byte from P on that the encoder writes as a reference, or End. Texts are long
// runs of clean bytes (Cyrillic above all): they are passed over a block at a time.
const char* FindEscaped(const char* P, const char* End) {
#if defined(TAGCARRY_XML_BYTE_BLOCKS)
  using xmlbytes::TBlock;
  for (; End - P >= TBlock::Size; P += TBlock::Size) {
    const TBlock block(P);
    const unsigned hits = block.Equal('"') | block.Equal('&') | block.Equal('\'') |
                          block.Equal('<') | block.Equal('>');
    if (hits)
      return P + std::countr_zero(hits);
  }
#endif
  return xmlbytes::FindClass(P, End, xmlbytes::Escaped);
}

} // namespace

void EntityEncode(std::string_view Source, std::string& Dest) {
  const char* const end = Source.data() + Source.size();
  const char* run = Source.data(); // start of the clean run not yet appended
  for (const char* p = FindEscaped(run, end); p != end; p = FindEscaped(p + 1, end)) {
    const auto byte = static_cast<unsigned char>(*p);
    // "&#" already opens a reference: the ampersand stays as it is.
    if (byte == '&' && p + 1 != end && p[1] == '#')
      continue;
    Dest.append(run, p);
    // Every markup byte has a two-digit code.
    const char reference[] = {'&', '#', static_cast<char>('0' + byte / 10),
                              static_cast<char>('0' + byte % 10), ';'};
    Dest.append(reference, sizeof reference);
    run = p + 1;
  }
  Dest.append(run, end);
}

void PlainEncode(std::string_view Source, std::string& Dest) {
  Dest.append(Source);
}

} // namespace tagcarry
