/*
 * Checks the two encoders that append text to a string: EntityEncode, which turns the five markup
 * characters into decimal references, and PlainEncode, which copies them as they are. A table
 * covers short texts and a generated sweep covers long runs. The last tests start from a buffer
 * that already holds text, since both functions add to it and must not clear it.
 */
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

struct EncodeCase {
  std::string Source;
  std::string Expected;
};

class EntityEncodeCases : public testing::TestWithParam<EncodeCase> {};

TEST_P(EntityEncodeCases, WritesMarkupAsDecimalReferences) {
  std::string dest;
  EntityEncode(GetParam().Source, dest);
  EXPECT_EQ(dest, GetParam().Expected);
}

// An ampersand directly before # is taken as the start of a reference and kept, so "&&#" gives
// "&#38;&#": only the first ampersand is escaped. The case with a zero byte passes explicit
// lengths because a plain literal would stop at that byte; 7 is a, the zero byte and the five
// characters of "&#60;".
INSTANTIATE_TEST_SUITE_P(
    Texts, EntityEncodeCases,
    testing::Values(EncodeCase{"", ""}, EncodeCase{"abc", "abc"}, EncodeCase{"a<b", "a&#60;b"},
                    EncodeCase{"Tom & Jerry", "Tom &#38; Jerry"}, EncodeCase{"it's", "it&#39;s"},
                    EncodeCase{"x>", "x&#62;"}, EncodeCase{"&", "&#38;"},
                    EncodeCase{"&#38;", "&#38;"}, EncodeCase{"a&#150;b", "a&#150;b"},
                    EncodeCase{"<#", "&#60;#"}, EncodeCase{"\"#1", "&#34;#1"},
                    EncodeCase{"&&#", "&#38;&#"}, EncodeCase{"a&", "a&#38;"},
                    EncodeCase{"<<>>", "&#60;&#60;&#62;&#62;"},
                    EncodeCase{"\"'&<>", "&#34;&#39;&#38;&#60;&#62;"},
                    // Bytes above 127 and control bytes are ordinary text.
                    EncodeCase{"\xCC\xE5\xF7\t\r\n\x01", "\xCC\xE5\xF7\t\r\n\x01"},
                    EncodeCase{std::string("a\0<", 3), std::string("a\0&#60;", 7)}));

// Long runs are scanned many bytes at a time: every byte value, at every place of a run
// longer than one such step, is escaped exactly when it is markup (and nowhere else).
TEST(EntityEncode, FindsEveryMarkupByteInLongRuns) {
  const std::string_view markup = "\"&'<>";
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const bool escaped = markup.find(byte) != std::string_view::npos;
    const std::string reference = "&#" + std::to_string(value) + ";";
    for (std::size_t at = 0; at < 40; ++at) {
      // The filler is neither markup nor #, so the byte under test is the one place that can
      // change, and an ampersand is escaped at each of the 40 positions.
      std::string source(40, '\xD0');
      source[at] = byte;
      std::string expected = source;
      if (escaped)
        expected.replace(at, 1, reference);
      std::string dest;
      EntityEncode(source, dest);
      ASSERT_EQ(dest, expected) << "byte " << value << " at " << at;
    }
  }
}

TEST(EntityEncode, AppendsToWhatTheBufferHolds) {
  std::string dest = "<x>";
  EntityEncode("1<2", dest);
  EntityEncode("", dest);
  EntityEncode("ok", dest);
  EXPECT_EQ(dest, "<x>1&#60;2ok");
}

TEST(PlainEncode, AppendsTheTextUnchanged) {
  std::string dest = "x";
  PlainEncode("<&'\">", dest);
  EXPECT_EQ(dest, "x<&'\">");
}

} // namespace

} // namespace tagcarry
