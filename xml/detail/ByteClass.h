#pragma once

// The one table of byte classes: a byte of flags for every byte value. Readers, the entity
// decoder and the encoder test a byte against a class with one load.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tagcarry::xmlbytes {

enum : std::uint8_t {
  // HT, LF, CR and space: what separates markup (before nodes, between attributes).
  MarkupBlank = 1 << 0,
  // LF, CR and space: the blanks of text, which decoding collapses; a tab is text there.
  TextBlank = 1 << 1,
  // "-", "_", ASCII digits and letters: what an attribute name is made of.
  AttributeName = 1 << 2,
  // Markup blanks, "/", ":" and ">": what ends a run of name bytes in a start tag.
  TagNameStop = 1 << 3,
  // Space, "/", ":" and ">": what, after "<" inside an element, decides that an ordinary
  // element begins.
  OpeningStop = 1 << 4,
  Digit = 1 << 5,
  Letter = 1 << 6, // ASCII letters only
  // '"', "&", "'", "<" and ">": what the encoder writes as character references.
  Escaped = 1 << 7,
};

namespace detail {

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> table{};
  const auto add = [&](std::uint8_t Class, std::initializer_list<unsigned char> Bytes) {
    for (const unsigned char b : Bytes)
      table[b] |= Class;
  };
  add(MarkupBlank, {9, 10, 13, 32});
  add(TextBlank, {10, 13, 32});
  add(TagNameStop, {9, 10, 13, 32, '/', ':', '>'});
  add(OpeningStop, {32, '/', ':', '>'});
  add(Escaped, {'"', '&', '\'', '<', '>'});
  add(AttributeName, {'-', '_'});
  for (int b = '0'; b <= '9'; ++b)
    table[b] |= Digit | AttributeName;
  for (int b = 'A'; b <= 'Z'; ++b) {
    table[b] |= Letter | AttributeName;
    table[b + 32] |= Letter | AttributeName;
  }
  return table;
}

} // namespace detail

inline constexpr std::array<std::uint8_t, 256> Classes = detail::MakeClasses();

inline bool Is(char Byte, std::uint8_t Class) {
  return (Classes[static_cast<unsigned char>(Byte)] & Class) != 0;
}

// The first byte from From on that is not of Class, or End.
inline const char* SkipClass(const char* From, const char* End, std::uint8_t Class) {
  while (From < End && Is(*From, Class))
    ++From;
  return From;
}

// The first byte from From on that is of Class, or End.
inline const char* FindClass(const char* From, const char* End, std::uint8_t Class) {
  while (From < End && !Is(*From, Class))
    ++From;
  return From;
}

namespace detail {

template <class T> T Load(const char* At) {
  T value;
  std::memcpy(&value, At, sizeof value);
  return value;
}

// The first and the last sizeof(T) bytes of both, which overlap where Size is smaller than
// twice that: every byte is looked at, none outside either text.
template <class T> bool SameEnds(const char* A, const char* B, std::size_t Size) {
  const std::size_t last = Size - sizeof(T);
  return Load<T>(A) == Load<T>(B) && Load<T>(A + last) == Load<T>(B + last);
}

} // namespace detail

// Whether two names, a few bytes long, are the same: compared with a load or two instead of
// the set-up of a library call.
inline bool SameShort(std::string_view A, std::string_view B) {
  const std::size_t size = A.size();
  if (size != B.size())
    return false;
  const char* a = A.data();
  const char* b = B.data();
  if (size >= 8)
    return size <= 16 ? detail::SameEnds<std::uint64_t>(a, b, size) : A == B;
  if (size >= 4)
    return detail::SameEnds<std::uint32_t>(a, b, size);
  for (std::size_t i = 0; i < size; ++i)
    if (a[i] != b[i])
      return false;
  return true;
}

} // namespace tagcarry::xmlbytes
