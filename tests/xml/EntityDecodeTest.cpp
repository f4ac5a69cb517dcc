#include "xml/XmlDocument.h"

#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

struct DecodeCase {
  std::string Text;
  std::string Kept;      // CollapseBlanks false
  std::string Collapsed; // CollapseBlanks true
};

std::string Decoded(std::string Text, bool CollapseBlanks) {
  EntityDecode(Text, CollapseBlanks);
  return Text;
}

class EntityDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(EntityDecoding, DecodesWithAndWithoutCollapsingBlanks) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(Decoded(c.Text, false), c.Kept);
  EXPECT_EQ(Decoded(c.Text, true), c.Collapsed);
}

const std::string Nul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    NamesAndSmallNumbers, EntityDecoding,
    testing::Values(DecodeCase{"", "", ""}, DecodeCase{"&lt;&gt;", "<>", "<>"},
                    DecodeCase{"&LT;", "<", "<"}, DecodeCase{"&Amp;", "&", "&"},
                    DecodeCase{"&quot;", "\"", "\""}, DecodeCase{"&apos;", "'", "'"},
                    DecodeCase{"&Foo;", "&foo;", "&foo;"}, DecodeCase{"&#65;", "A", "A"},
                    DecodeCase{"&#x41;", "A", "A"}, DecodeCase{"&#X41;", "A", "A"},
                    DecodeCase{"&x41;", "A", "A"}, DecodeCase{"&#0;", Nul, Nul},
                    DecodeCase{"&#100;", "d", "d"}, DecodeCase{"&#lt;", "<", "<"},
                    DecodeCase{"&#00065;&#000066;", "AB", "AB"},
                    DecodeCase{"Tom &amp; Jerry", "Tom & Jerry", "Tom & Jerry"},
                    DecodeCase{"&amp;lt;", "&lt;", "&lt;"}, DecodeCase{"&&lt;", "&<", "&<"}));

INSTANTIATE_TEST_SUITE_P(
    BrokenReferencesStayAsRead, EntityDecoding,
    testing::Values(DecodeCase{"abc&", "abc&", "abc&"}, DecodeCase{"&lt", "&lt", "&lt"},
                    DecodeCase{"&1;", "&1;", "&1;"}, DecodeCase{"&;", "&;", "&;"},
                    DecodeCase{"a & b", "a & b", "a &b"}, DecodeCase{"&a#b", "&a#b", "&a#b"},
                    DecodeCase{"x;y", "x;y", "x;y"}, DecodeCase{"a#b", "a#b", "a#b"},
                    // A reference opened with "&#" keeps its "#" wherever it is written back.
                    DecodeCase{"&#12<", "&#12<", "&#12<"}, DecodeCase{"&#", "&#", "&#"},
                    DecodeCase{"&#;", "&#;", "&#;"}, DecodeCase{"&#4a;", "&#4a;", "&#4a;"},
                    DecodeCase{"&#4A;x", "&#4a;x", "&#4a;x"},
                    DecodeCase{"&#12&lt;", "&#12<", "&#12<"}, DecodeCase{"&#12#", "&#12#", "&#12#"},
                    DecodeCase{"&#1 2;", "&#1 2;", "&#1 2;"}));

INSTANTIATE_TEST_SUITE_P(
    LargeNumbersStayAsRead, EntityDecoding,
    testing::Values(
        DecodeCase{"&#101;", "&#101;", "&#101;"}, DecodeCase{"&#300;", "&#300;", "&#300;"},
        DecodeCase{"a&#150;b", "a&#150;b", "a&#150;b"},
        // Beyond 300, and negative: the reference is kept, never dropped.
        DecodeCase{"&#301;", "&#301;", "&#301;"},
        DecodeCase{"it&#8217;s", "it&#8217;s", "it&#8217;s"},
        DecodeCase{"&#x2019;", "&#x2019;", "&#x2019;"}, DecodeCase{"&x2019;", "&x2019;", "&x2019;"},
        DecodeCase{"&#x80000000;", "&#x80000000;", "&#x80000000;"},
        DecodeCase{"&#99999999999;", "&#99999999999;", "&#99999999999;"},
        // 101 to 300 written longer than three bytes keeps every byte.
        DecodeCase{"&#0150;", "&#0150;", "&#0150;"}, DecodeCase{"&#0x96;", "&#0x96;", "&#0x96;"},
        DecodeCase{"&x096;", "&#x096;", "&#x096;"},
        // The three-byte form read without "#" gains it, without eating what follows.
        DecodeCase{"&x65;abc", "&#x65;abc", "&#x65;abc"},
        DecodeCase{"&xFFFFFFFF;", "&xffffffff;", "&xffffffff;"}));

INSTANTIATE_TEST_SUITE_P(
    Blanks, EntityDecoding,
    testing::Values(DecodeCase{"  a  b  ", "  a  b  ", " a b "},
                    DecodeCase{"line1\r\nline2", "line1\r\nline2", "line1\rline2"},
                    DecodeCase{"a\tb", "a\tb", "a\tb"}, DecodeCase{"a\t\tb", "a\t\tb", "a\t\tb"},
                    DecodeCase{"&#32; x", "  x", " x"},
                    DecodeCase{"a \n&amp;  b", "a \n&  b", "a & b"},
                    // A blank after a blank is dropped in every state, inside a reference too.
                    DecodeCase{"a &b c;", "a &b c;", "a &bc;"}));

// A text run read from a document, with escaping on and off. Long runs are looked at many
// bytes at a time: each text is read at every offset in such a step, with the run's end
// falling at every offset too, so that each of its bytes meets every place in a step.
struct LoadedTextCase {
  std::string Text;
  std::string Decoded; // escaping on
  std::string Plain;   // escaping off
};

void PrintTo(const LoadedTextCase& Case, std::ostream* Out) {
  *Out << testing::PrintToString(Case.Text);
}

class LoadedTexts : public testing::TestWithParam<LoadedTextCase> {};

TEST_P(LoadedTexts, ReadAsDecodingGivesThemWhereverTheirBytesFall) {
  const LoadedTextCase& c = GetParam();
  TXmlDocument document;
  for (const bool escaping : {true, false}) {
    document.SetEncodeDecode(escaping);
    // At least one byte before the text: blanks that begin a child list are markup.
    for (std::size_t shift = 1; shift <= 40; ++shift) {
      const std::string before(shift, 'x'), after(shift * 7 % 19, 'y');
      document.LoadFromStream(*StreamOf("<r>" + before + c.Text + after + "</r>"));
      ASSERT_EQ(document.Root().Value, before + (escaping ? c.Decoded : c.Plain) + after)
          << "escaping " << escaping << ", shift " << shift;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LoadedTexts,
    testing::Values(
        LoadedTextCase{"\xD0\xB7\xD0\xB0 \xD0\xB1\xD0\xB2", "\xD0\xB7\xD0\xB0 \xD0\xB1\xD0\xB2",
                       "\xD0\xB7\xD0\xB0 \xD0\xB1\xD0\xB2"},
        // One range of blanks to drop, then several apart, then blanks around a reference.
        LoadedTextCase{"\r\n \xD0\xB7\xD0\xB0.", "\r\xD0\xB7\xD0\xB0.", "\r\n \xD0\xB7\xD0\xB0."},
        LoadedTextCase{"a\r\n b\r\n\r\nc", "a\rb\rc", "a\r\n b\r\n\r\nc"},
        LoadedTextCase{"a  b   c ", "a b c ", "a b c "},
        LoadedTextCase{"a \n&amp;  b&lt;", "a & b<", "a \n&amp; b&lt;"},
        LoadedTextCase{"&#38;\n\n\"'>", "&\n\"'>", "&#38;\n\n\"'>"},
        LoadedTextCase{"\t\t x \t", "\t\t x \t", "\t\t x \t"},
        // No blank after a blank as read: only a blank after a decoded one is dropped.
        LoadedTextCase{"a&#32; b&#10;\nc&amp; d", "a b\nc& d", "a&#32; b&#10;\nc&amp; d"}));

TEST(PlainDecoding, LeavesEveryTextAsItIs) {
  for (const std::string text : {"&lt;", "  a  b  ", "&#8217;", "a\r\n\r\nb"}) {
    std::string kept = text;
    PlainDecode(kept, true);
    EXPECT_EQ(kept, text);
  }
}

} // namespace

} // namespace tagcarry
