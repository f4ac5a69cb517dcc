#include "carryover/run/ControlBytes.h"

#include <gtest/gtest.h>

namespace tagcarry {

TEST(ControlBytesTest, ControlsAreShownAndTextIsKept) {
  const struct {
    std::string Text, Shown;
  } cases[] = {
      {"plain\ttab", "plain\ttab"},
      {"\x1b[31m\x7f", "\\x1B[31m\\x7F"},
      {std::string("a\0b", 3), "a\\x00b"},
      // UTF-8 text: Cyrillic, a dash and a four-byte character stay.
      {"\xD0\x96\xE2\x80\x94\xF0\x9F\x98\x80", "\xD0\x96\xE2\x80\x94\xF0\x9F\x98\x80"},
      // U+009B, the one-character escape sequence, and U+0085.
      {"a\xC2\x9B"
       "31mb\xC2\x85",
       "a\\xC2\\x9B31mb\\xC2\\x85"},
      // U+00A0 is no control.
      {"\xC2\xA0", "\xC2\xA0"},
      // A name that is not UTF-8: 0x9B alone is a control, Windows-1251 letters are not.
      {"\x9B"
       "31m\xC6\xE0",
       "\\x9B31m\xC6\xE0"},
      // A sequence cut short: its lead byte is no control, the byte after is judged alone.
      {"\xD0\x41\x85", "\xD0\x41\\x85"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShowControlBytes(c.Text), c.Shown) << c.Text;
}

} // namespace tagcarry
