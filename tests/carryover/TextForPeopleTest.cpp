/*
 * Checks how bytes in a given charset become UTF-8 text with character references decoded, and how
 * that charset is chosen. The table cases name the charset outright; the guessing tests hand over
 * raw documents and expect UTF-8, or else a Windows charset that depends on the carried language.
 * The last test covers charset names as an option spells them.
 */
#include "carryover/report/TextForPeople.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

struct TReadableCase {
  const char* Name;
  std::string Value;
  TCharset Charset;
  std::string Expected; // UTF-8
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// TReadableCase.
void PrintTo(const TReadableCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class TextForPeopleTest : public ::testing::TestWithParam<TReadableCase> {};

} // namespace

TEST_P(TextForPeopleTest, GivesUtf8WithReferencesDecoded) {
  EXPECT_EQ(TextForPeople(GetParam().Value, GetParam().Charset), GetParam().Expected);
}

// In a Windows charset a reference below 256 stands for a byte: &#204; is 0xCC, "М" in Cp1251, and
// &#150; is 0x96, a dash in Cp1252. In UTF-8 it is the code point, so &#201; is "É". The Cp1250
// literal is split because a hex escape swallows following hex digits, and "\xF3d" would read the
// "d" too. In the last case 0xE0, 0x80 and 0xC3 each become one replacement character.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextForPeopleTest,
    ::testing::Values(
        TReadableCase{"Cp1251Bytes", "\xCC\xE5\xF7 \xA8\xB8", TCharset::Cp1251, "Меч Ёё"},
        TReadableCase{"ReferencesCarryingCp1251Values", "&#204;&#229;&#247;", TCharset::Cp1251,
                      "Меч"},
        TReadableCase{"ReferencesAbove255AreUnicode", "&#1052;&#x435;&#X447; &#8470;",
                      TCharset::Cp1251, "Меч №"},
        TReadableCase{"Utf8Bytes", "Меч &#1052;", TCharset::Utf8, "Меч М"},
        TReadableCase{"ReferencesBelow256InUtf8AreUnicode", "&#201;", TCharset::Utf8, "É"},
        TReadableCase{"Latin1", "caf\xE9 &#233;", TCharset::Latin1, "café é"},
        TReadableCase{"Cp1252", "aufger\xFCstet \x80 &#150;", TCharset::Cp1252, "aufgerüstet € –"},
        TReadableCase{"Cp1250",
                      "\xB3\xF3"
                      "d\x9F \x9C",
                      TCharset::Cp1250, "łódź ś"},
        TReadableCase{"AUtf8TextInACp1251File", "Меч", TCharset::Cp1251, "Меч"},
        TReadableCase{"NamedReferences", "&lt;b&GT; &amp;&quot;&apos;", TCharset::Utf8, "<b> &\"'"},
        TReadableCase{"UnknownOrBrokenReferencesStay", "&nbsp; &#0; &#xD800; &#12 & x;",
                      TCharset::Utf8, "&nbsp; &#0; &#xD800; &#12 & x;"},
        TReadableCase{"InvalidUtf8BecomesTheReplacementCharacter", "a\xE0\x80z\xC3", TCharset::Utf8,
                      "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD"}));

TEST(GuessCharsetTest, Utf8OnlyWhenTheBytesAreUtf8) {
  struct TCase {
    std::string Bytes;
    TCharset Expected;
  };
  // The declaration does not decide alone: "utf-8" over Cp1251 bytes still gives Cp1251. Pure
  // ASCII needs a sign such as that declaration to count as UTF-8.
  for (const TCase& c : {
           TCase{"<?xml version=\"1.0\"?><a>Меч</a>", TCharset::Utf8},
           TCase{"\xEF\xBB\xBF<a>x</a>", TCharset::Utf8},
           TCase{"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>&#1052;</a>", TCharset::Utf8},
           TCase{"<?xml version='1.0' encoding='utf-8'?><a>\xCC\xE5\xF7</a>", TCharset::Cp1251},
           TCase{"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>&#204;</a>", TCharset::Cp1251},
           TCase{"<a>plain</a>", TCharset::Cp1251},
       })
    EXPECT_EQ(GuessCharset(c.Bytes), c.Expected) << c.Bytes;
}

// Without a sign of UTF-8, a file is read in the Windows charset of the carried language.
TEST(GuessCharsetTest, FollowsTheCarriedLanguage) {
  // 0xFC cannot occur in UTF-8, so the language decides, in any letter case; an unknown one falls
  // back to Cp1251. Valid UTF-8 letters outweigh the language, as the last check shows.
  const std::string bytes = "<a>aufger\xFCstet</a>";
  EXPECT_EQ(GuessCharset(bytes, "German"), TCharset::Cp1252);
  EXPECT_EQ(GuessCharset(bytes, "polish"), TCharset::Cp1250);
  EXPECT_EQ(GuessCharset(bytes, "Ukrainian"), TCharset::Cp1251);
  EXPECT_EQ(GuessCharset(bytes, "Klingon"), TCharset::Cp1251);
  EXPECT_EQ(GuessCharset("<a>Меч</a>", "German"), TCharset::Utf8);
}

TEST(GuessCharsetTest, NamesOfTheReportCharsetOption) {
  EXPECT_EQ(CharsetNamed("cp1252"), TCharset::Cp1252);
  EXPECT_EQ(CharsetNamed("Windows-1250"), TCharset::Cp1250);
  EXPECT_EQ(CharsetNamed("utf-8"), TCharset::Utf8);
  EXPECT_EQ(CharsetNamed("CP1251"), TCharset::Cp1251);
  EXPECT_EQ(CharsetNamed("latin1"), TCharset::Latin1);
  // An unknown name gives no value instead of a default, so the caller can tell it from a real
  // choice.
  EXPECT_EQ(CharsetNamed("koi8-r"), std::nullopt);
}

} // namespace tagcarry
