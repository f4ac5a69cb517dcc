/*
 * Pins down number reading, trimming and case folding for texts held as Windows-1251 bytes. Tables
 * drive the number and letter checks, one test per row, and plain tests cover the rest. Many rows
 * sit just past a limit, so that a rule that is slightly too wide fails.
 */
#include "platform/TextUtils.h"

#include <gtest/gtest.h>

#include <climits>

namespace tagcarry {

namespace {

// A row expecting -7 means refusal. Signed decimals are refused, but xFFFFFFF9 would truly read as
// -7, so such a row could not tell a value from the default.
struct NumberCase {
  std::string Text;
  int Expected; // -7 stands for "not a number": the default comes back
};

class StrToIntDefRules : public testing::TestWithParam<NumberCase> {};

TEST_P(StrToIntDefRules, ReadsTheTextOrGivesTheDefault) {
  // The text is printed in quotes so that leading and trailing blanks show in a failure.
  EXPECT_EQ(StrToIntDef(GetParam().Text, -7), GetParam().Expected) << '"' << GetParam().Text << '"';
}

// The limits apply to the value, not to the count of digits: twenty zeros before 65 still give 65,
// while 2147483648 is one above INT_MAX and x100000000 needs a 33rd bit.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntDefRules,
    testing::Values(
        // decimal, with leading spaces only
        NumberCase{"65", 65}, NumberCase{"0", 0}, NumberCase{"   65", 65},
        NumberCase{"0000000000000000000065", 65}, NumberCase{"2147483647", INT_MAX},
        NumberCase{"2147483648", -7}, NumberCase{"99999999999999999999", -7},
        NumberCase{"\r65", -7}, NumberCase{"\n65", -7}, NumberCase{"\t65", -7},
        NumberCase{"65 ", -7}, NumberCase{"6 5", -7}, NumberCase{"-5", -7}, NumberCase{"+5", -7},
        NumberCase{"4a", -7}, NumberCase{"", -7}, NumberCase{"   ", -7},
        // hexadecimal after x, X, 0x or 0X; all 32 bits, read as signed
        NumberCase{"x41", 65}, NumberCase{"X41", 65}, NumberCase{"0x41", 65},
        NumberCase{"0X4a", 74}, NumberCase{" xFf", 255}, NumberCase{"x7FFFFFFF", INT_MAX},
        NumberCase{"x80000000", INT_MIN}, NumberCase{"xFFFFFFFF", -1},
        NumberCase{"x000000000041", 65}, NumberCase{"x100000000", -7}, NumberCase{"x", -7},
        NumberCase{"0x", -7}, NumberCase{"xg", -7}, NumberCase{"x 1", -7}, NumberCase{"0x0x1", -7},
        NumberCase{"00x1", -7}, NumberCase{"\xB3", -7}));

TEST(TextUtils, TrimBytesRemovesBytesZeroToThirtyTwoAtBothEnds) {
  // The length 11 is given because the text starts with a zero byte, where a plain C string would
  // end. The blank between a and b must stay.
  EXPECT_EQ(TrimBytes(std::string("\0\x01\t\r\n a b \x1F", 11)), "a b");
  EXPECT_EQ(TrimBytes(" \xA0x\xA0 "), "\xA0x\xA0"); // 160 is no blank here
  EXPECT_EQ(TrimBytes(" \t\r\n "), "");
  EXPECT_EQ(TrimBytes(""), "");
}

TEST(TextUtils, AsciiLowerCaseTouchesOnlyLatinCapitals) {
  // The signs @ and [ stand just outside A to Z, and ` and { just outside a to z, so a range off
  // by one shows here.
  EXPECT_EQ(AsciiLowerCase("AbZ@[`{\xC0\xA8\xDF"), "abz@[`{\xC0\xA8\xDF");
}

struct FoldCase1251 {
  unsigned char Capital;
  unsigned char Small;
};

class CyrillicLetters : public testing::TestWithParam<FoldCase1251> {};

TEST_P(CyrillicLetters, FoldToTheirSmallLetters) {
  EXPECT_EQ(FoldCase(GetParam().Capital), GetParam().Small);
  // Folding a small letter again must change nothing, or two texts already in small letters could
  // compare wrongly.
  EXPECT_EQ(FoldCase(GetParam().Small), GetParam().Small);
}

// The distance from capital to small letter varies, so no single offset will do: 32 for 0xC0, 16
// for 0xA8 and 1 for 0xB2.
INSTANTIATE_TEST_SUITE_P(Windows1251, CyrillicLetters,
                         testing::Values(FoldCase1251{0xC0, 0xE0}, // А а
                                         FoldCase1251{0xC5, 0xE5}, // Е е
                                         FoldCase1251{0xDF, 0xFF}, // Я я
                                         FoldCase1251{0xA8, 0xB8}, // Ё ё
                                         FoldCase1251{0xAA, 0xBA}, // Є є
                                         FoldCase1251{0xB2, 0xB3}, // І і
                                         FoldCase1251{0xAF, 0xBF}, // Ї ї
                                         FoldCase1251{0xA1, 0xA2}, // Ў ў
                                         FoldCase1251{0x80, 0x90}, // Ђ ђ
                                         FoldCase1251{'A', 'a'}, FoldCase1251{'Z', 'z'}));

TEST(TextUtils, SameTextIgnoresCaseOfLatinAndCyrillicLettersOnly) {
  EXPECT_TRUE(SameTextIgnoringCase("\xA8\xEB\xEA\xE0 Tag", "\xB8\xCB\xCA\xC0 tAG")); // Ёлка/ёЛКА
  EXPECT_FALSE(SameTextIgnoringCase("\xA8", "\xC5"));                                // Ё is not Е
  // These are 64 and 96, the same 32 apart as a Latin capital and its small letter, yet neither is
  // a letter.
  EXPECT_FALSE(SameTextIgnoringCase("@", "`"));
  EXPECT_FALSE(SameTextIgnoringCase("ab", "abc"));
  EXPECT_TRUE(SameTextIgnoringCase("", ""));
}

} // namespace

} // namespace tagcarry
