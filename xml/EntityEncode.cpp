#include "xml/XmlDocument.h"
#include "xml/detail/ByteClass.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tagcarry {

namespace {

// The first byte from P on that the encoder writes as a reference, or End. Texts are long
// runs of clean bytes (Cyrillic above all): they are passed over 16 bytes at a time.
const char* FindEscaped(const char* P, const char* End) {
#if defined(__SSE2__)
  // The escaped bytes are '"', "&", "'", "<" and ">": "&" and "'" differ in the lowest bit
  // only, "<" and ">" in the second lowest, so three comparisons find all five.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i ampOrApos = _mm_set1_epi8('\'');
  const __m128i angle = _mm_set1_epi8('>');
  const __m128i bit0 = _mm_set1_epi8(1);
  const __m128i bit1 = _mm_set1_epi8(2);
  for (; End - P >= 16; P += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
    const __m128i hits =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quote),
                     _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(bytes, bit0), ampOrApos),
                                  _mm_cmpeq_epi8(_mm_or_si128(bytes, bit1), angle)));
    if (const int mask = _mm_movemask_epi8(hits))
      return P + std::countr_zero(static_cast<unsigned>(mask));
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
