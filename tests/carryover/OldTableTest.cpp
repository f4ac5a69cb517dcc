#include "carryover/OldTable.h"
#include "support/NodeSketch.h"

#include <gtest/gtest.h>

#include <utility>

namespace tagcarry {

namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>;

TEntries Entries(const TOldTable& Table) {
  TEntries entries;
  for (std::int32_t k = 0; k < Table.OldCount(); ++k)
    entries.emplace_back(Table.OldKeys()[static_cast<std::size_t>(k)],
                         Table.OldTexts()[static_cast<std::size_t>(k)]);
  return entries;
}

// Each record as Record[Tag=key Russian=text].
TListSketch Records(const TEntries& Entries) {
  TListSketch list;
  for (const auto& [key, text] : Entries)
    list.push_back(Group("Record", {{"Tag", key}, {"Russian", text}}));
  return list;
}

class OldTable : public ::testing::Test {
protected:
  void Build(const TListSketch& List) {
    auto root = BuildRoot(List);
    Table.BuildOldTable(root->Items());
  }

  TOldTable Table;
};

} // namespace

TEST(TextHashTest, RotatesEachUnsignedByteByItsPosition) {
  EXPECT_EQ(TextHash(""), 0u);
  EXPECT_EQ(TextHash("abc"), 0x129u);
  EXPECT_EQ(static_cast<std::int32_t>(TextHash(std::string(33, 'a'))), -98);
  EXPECT_EQ(TextHash("a\xE0"), 0x61u ^ 0x1C0u); // a Cyrillic byte enters unsigned
}

struct TCollectCase {
  const char* Name;
  TListSketch List;
  TEntries Expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCollectCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CollectOldTagsTest : public OldTable, public ::testing::WithParamInterface<TCollectCase> {};

TEST_P(CollectOldTagsTest, PairsEachTagWithTheFirstRussianAfterIt) {
  Build(GetParam().List);
  EXPECT_EQ(Entries(Table), GetParam().Expected) << Describe(GetParam().List);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectOldTagsTest,
    ::testing::Values(
        TCollectCase{"RussianAfterOtherSibling",
                     {{"Tag", "k1"}, {"English", "e"}, {"Russian", "r1"}},
                     {{"k1", "r1"}}},
        TCollectCase{"SecondTagConsumedByTheScan",
                     {{"Tag", "k1"}, {"Tag", "k2"}, {"Russian", "r"}},
                     {{"k1", "r"}}},
        TCollectCase{"TwoRecordsInOneList",
                     {{"Tag", "k1"}, {"Russian", "r1"}, {"Tag", "k2"}, {"Russian", "r2"}},
                     {{"k1", "r1"}, {"k2", "r2"}}},
        TCollectCase{"RussianBeforeTagIsNotPaired", {{"Russian", "r0"}, {"Tag", "k"}}, {{"k", ""}}},
        TCollectCase{"ScanWithoutRussianConsumesTheRestOfTheList",
                     {{"Tag", "k"}, Group("Other", {{"Tag", "m"}, {"Russian", "x"}})},
                     {{"k", ""}}},
        TCollectCase{"OuterListsGoOnAfterAConsumedInnerList",
                     {Group("A", {{"Tag", "a"}, {"English", "e"}}),
                      Group("B", {{"Tag", "b"}, {"Russian", "y"}})},
                     {{"a", ""}, {"b", "y"}}},
        TCollectCase{"ChildrenOfTagAreNeverVisited",
                     {Group("Tag", {{"Tag", "inner"}, {"Russian", "w"}}), {"Russian", "r"}},
                     {{"", "r"}}},
        TCollectCase{"NamesDifferingInCaseAreOrdinary",
                     {{"tag", "x"}, {"Tag", "K"}, {"russian", "no"}, {"RUSSIAN", "no"}},
                     {{"K", ""}}},
        TCollectCase{"DuplicateAndEmptyKeysEachMakeAnEntry",
                     {Group("R", {{"Tag", "k"}, {"Russian", ""}}),
                      Group("R", {{"Tag", "k"}, {"Russian", "r"}}),
                      Group("R", {{"Tag", ""}, {"Russian", "e"}})},
                     {{"k", ""}, {"k", "r"}, {"", "e"}}},
        TCollectCase{"EmptyRoot", {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OldTable, FirstEntryWithAKeyAnswersEvenWithAnEmptyText) {
  Build(Records({{"k", ""}, {"k", "r"}, {"m", "x"}, {"m", "y"}}));
  EXPECT_TRUE(Table.FindOldText("k"));
  EXPECT_FALSE(Table.FoundNonEmpty());
  ASSERT_TRUE(Table.FindOldText("m"));
  EXPECT_TRUE(Table.FoundNonEmpty());
  EXPECT_EQ(Table.FoundText(), "x");
}

TEST_F(OldTable, KeysMatchExactlyAndAMissLeavesTheLastFoundText) {
  Build(Records({{"abc", "t1"}, {"", "t2"}, {"\xCA\xEB\xFE\xF7", "t3"}}));
  ASSERT_TRUE(Table.FindOldText("abc"));
  EXPECT_FALSE(Table.FindOldText("ABC"));
  EXPECT_FALSE(Table.FindOldText("abc "));
  EXPECT_FALSE(Table.FoundNonEmpty());
  EXPECT_EQ(Table.FoundText(), "t1");
  ASSERT_TRUE(Table.FindOldText(""));
  EXPECT_EQ(Table.FoundText(), "t2");
  EXPECT_FALSE(Table.FindOldText("\xEA\xEB\xFE\xF7")); // Cyrillic case counts as well
}

TEST_F(OldTable, AnswersEveryKeyOfALargeFileAndOnlyTheLatestFilesKeys) {
  TEntries many;
  for (int i = 0; i < 20000; ++i)
    many.emplace_back("key" + std::to_string(i), "text" + std::to_string(i));
  Build(Records(many));
  EXPECT_EQ(Entries(Table), many);
  for (const auto& [key, text] : many) {
    ASSERT_TRUE(Table.FindOldText(key)) << key;
    ASSERT_EQ(Table.FoundText(), text);
  }

  // The next old file's entries replace the large file's, however many fewer they are.
  Build(Records({{"key7", "again"}}));
  EXPECT_EQ(Entries(Table), (TEntries{{"key7", "again"}}));
  EXPECT_FALSE(Table.FindOldText("key8"));
  ASSERT_TRUE(Table.FindOldText("key7"));
  EXPECT_EQ(Table.FoundText(), "again");
}

TEST_F(OldTable, AfterAResetNothingAnswersUntilTheTableIsBuiltAgain) {
  Build(Records({{"k", "x"}}));
  ASSERT_TRUE(Table.FindOldText("k"));
  Table.Reset();
  EXPECT_EQ(Entries(Table), TEntries{});
  EXPECT_EQ(Table.FoundText(), "");
  EXPECT_FALSE(Table.FoundNonEmpty());
  EXPECT_FALSE(Table.FindOldText("k"));
  Build({});
  EXPECT_FALSE(Table.FindOldText("k"));
  Build(Records({{"k", "y"}}));
  ASSERT_TRUE(Table.FindOldText("k"));
  EXPECT_EQ(Table.FoundText(), "y");
}

TEST_F(OldTable, CollectingMoreKeepsTheFirstEntryOfEachKey) {
  Build(Records({{"a", "1"}, {"b", "2"}}));
  auto root = BuildRoot(Records({{"b", "3"}, {"c", "4"}, {"c", "5"}}));
  Table.CollectOldTags(root->Items());
  EXPECT_EQ(Table.OldCount(), 5);
  ASSERT_TRUE(Table.FindOldText("b"));
  EXPECT_EQ(Table.FoundText(), "2");
  ASSERT_TRUE(Table.FindOldText("c"));
  EXPECT_EQ(Table.FoundText(), "4");
}

} // namespace tagcarry
