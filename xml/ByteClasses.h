#pragma once

// Byte classes of the readers, as 256-entry tables so that hot loops test a byte with one
// load instead of a chain of comparisons.

#include <array>
#include <initializer_list>

namespace tagcarry {

namespace xmlbytes {

using ByteTable = std::array<bool, 256>;

constexpr ByteTable MakeTable(std::initializer_list<unsigned char> Members) {
  ByteTable table{};
  for (unsigned char b : Members)
    table[b] = true;
  return table;
}

constexpr ByteTable MakeAttributeNameTable() {
  ByteTable table = MakeTable({'-', '_'});
  for (int b = '0'; b <= '9'; ++b)
    table[b] = true;
  for (int b = 'A'; b <= 'Z'; ++b)
    table[b] = true;
  for (int b = 'a'; b <= 'z'; ++b)
    table[b] = true;
  return table;
}

// HT, LF, CR and space: what separates markup.
inline constexpr ByteTable Blank = MakeTable({9, 10, 13, 32});
// Bytes that may form an attribute name: ASCII letters, digits, "-" and "_".
inline constexpr ByteTable AttributeName = MakeAttributeNameTable();
// Bytes that end a run of tag-name bytes inside a start tag.
inline constexpr ByteTable TagNameStop = MakeTable({9, 10, 13, 32, '/', ':', '>'});

inline bool Is(const ByteTable& Table, char Byte) {
  return Table[static_cast<unsigned char>(Byte)];
}

} // namespace xmlbytes

} // namespace tagcarry
