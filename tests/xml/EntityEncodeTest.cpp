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
