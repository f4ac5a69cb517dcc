#include "xml/XmlDocument.h"
#include "xml/detail/ByteBlocks.h"
#include "xml/detail/ByteClass.h"
#include "xml/detail/WriterSupport.h"

#include <bit>

namespace tagcarry {

namespace {

// The first byte from P on that the encoder writes as a reference, or End. Texts are long
// runs of clean bytes (Cyrillic above all): they are passed over a block at a time.
const char* FindEscaped(const char* P, const char* End) {
#if defined(TAGCARRY_XML_BYTE_BLOCKS)
  using xmlbytes::TBlock;
  const auto hitsAt = [](const char* At) { return TBlock(At).EqualAny('"', '&', '\'', '<', '>'); };
  if (End - P < TBlock::Size)
    return xmlbytes::FindClass(P, End, xmlbytes::Escaped);
  for (; End - P > TBlock::Size; P += TBlock::Size) {
    if (const unsigned hits = hitsAt(P))
      return P + std::countr_zero(hits);
  }
  // The last bytes in one block that ends where the text does, overlapping bytes already
  // passed over (clean, or the loop would have stopped): no byte-by-byte tail.
  const char* const last = End - TBlock::Size;
  const unsigned hits = hitsAt(last) >> (P - last);
  return hits ? P + std::countr_zero(hits) : End;
#endif
  return xmlbytes::FindClass(P, End, xmlbytes::Escaped);
}

// Hands AddRun each clean run with the reference that follows it (none after the last run).
template <class TAddRun> void EncodeRuns(std::string_view Source, TAddRun AddRun) {
  const char* const end = Source.data() + Source.size();
  const char* run = Source.data(); // start of the clean run not yet added
  for (const char* p = FindEscaped(run, end); p != end; p = FindEscaped(p + 1, end)) {
    const auto byte = static_cast<unsigned char>(*p);
    // "&#" already opens a reference: the ampersand stays as it is.
    if (byte == '&' && p + 1 != end && p[1] == '#')
      continue;
    // Every markup byte has a two-digit code.
    const char reference[] = {'&', '#', static_cast<char>('0' + byte / 10),
                              static_cast<char>('0' + byte % 10), ';'};
    AddRun(std::string_view(run, static_cast<std::size_t>(p - run)),
           std::string_view(reference, sizeof reference));
    run = p + 1;
  }
  AddRun(std::string_view(run, static_cast<std::size_t>(end - run)), std::string_view());
}

} // namespace

void EntityEncode(std::string_view Source, std::string& Dest) {
  EncodeRuns(Source, [&](std::string_view Run, std::string_view Reference) {
    Dest.append(Run);
    Dest.append(Reference);
  });
}

void EntityEncodeInto(std::string_view Source, TSaveSink& Sink) {
  EncodeRuns(Source,
             [&](std::string_view Run, std::string_view Reference) { Sink.Add(Run, Reference); });
}

void PlainEncode(std::string_view Source, std::string& Dest) {
  Dest.append(Source);
}

} // namespace tagcarry
