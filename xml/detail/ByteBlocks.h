#pragma once

// Sixteen bytes looked at in one go, one bit per byte, where the processor offers it (SSE2,
// which every x86-64 has): the scans of long text runs pass over them a block at a time.
// Elsewhere TAGCARRY_XML_BYTE_BLOCKS stays undefined and the scans go byte by byte.

#if defined(__SSE2__)
#include <emmintrin.h>

#define TAGCARRY_XML_BYTE_BLOCKS 1

namespace tagcarry::xmlbytes {

class TBlock {
public:
  static constexpr int Size = 16;

  explicit TBlock(const char* At) : Bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(At))) {}

  // Bit i set when byte i is Byte.
  unsigned Equal(char Byte) const {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, _mm_set1_epi8(Byte))));
  }
  // Bit i set when byte i is any of Bytes: the comparisons are joined before their bits are
  // taken, once.
  template <class... TBytes> unsigned EqualAny(TBytes... Bytes) const {
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(this->Bytes, _mm_set1_epi8(Bytes)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  }
  // The blanks of text: LF, CR and space.
  unsigned TextBlanks() const { return EqualAny(' ', '\n', '\r'); }
  void StoreTo(char* At) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(At), Bytes); }

  // The bits below the lowest one set in Mask: the bytes before the first found; all when
  // none was found.
  static unsigned Before(unsigned Mask) { return Mask ? (Mask & (0u - Mask)) - 1 : 0xFFFFu; }
  // The bits of the blanks that follow a blank; PreviousBlank is the byte before the block.
  static unsigned Repeated(unsigned Blanks, bool PreviousBlank) {
    return Blanks & ((Blanks << 1) | static_cast<unsigned>(PreviousBlank));
  }
  static bool LastSet(unsigned Mask) { return (Mask >> (Size - 1)) & 1u; }

private:
  __m128i Bytes;
};

} // namespace tagcarry::xmlbytes

#endif
