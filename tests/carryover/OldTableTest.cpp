#include "carryover/carry/OldTable.h"
#include "carryover/carry/OldTableLookup.h"
#include "support/NodeSketch.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace tagcarry {

namespace {

using TEntries = std::vector<std::pair<std::string, std::string>>;

// Each key with its first record's text, in the order of the keys' first records.
TEntries Entries(const TOldTable& Table) {
  TEntries entries;
  for (const auto& [key, entry] : Table.InOrder())
    entries.emplace_back(key, entry->Text);
  return entries;
}

// The text the table answers Key with; none when it does not know the key.
std::optional<std::string> TextFor(const TOldTable& Table, std::string_view Key) {
  const TOldEntry* entry = Table.Find(Key);
  return entry ? std::optional<std::string>(entry->Text) : std::nullopt;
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
    Table.BuildOldTable(root->Items(), TOldTextHolding::Copies);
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
  std::int32_t Records; // keys met again included
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TCollectCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CollectOldTagsTest : public OldTable, public ::testing::WithParamInterface<TCollectCase> {};

TEST_P(CollectOldTagsTest, PairsEachTagWithTheFirstRussianAfterIt) {
  Build(GetParam().List);
  EXPECT_EQ(Entries(Table), GetParam().Expected) << Describe(GetParam().List);
  EXPECT_EQ(Table.OldCount(), GetParam().Records);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectOldTagsTest,
    ::testing::Values(
        TCollectCase{"RussianAfterOtherSibling",
                     {{"Tag", "k1"}, {"English", "e"}, {"Russian", "r1"}},
                     {{"k1", "r1"}},
                     1},
        TCollectCase{"SecondTagConsumedByTheScan",
                     {{"Tag", "k1"}, {"Tag", "k2"}, {"Russian", "r"}},
                     {{"k1", "r"}},
                     1},
        TCollectCase{"TwoRecordsInOneList",
                     {{"Tag", "k1"}, {"Russian", "r1"}, {"Tag", "k2"}, {"Russian", "r2"}},
                     {{"k1", "r1"}, {"k2", "r2"}},
                     2},
        TCollectCase{
            "RussianBeforeTagIsNotPaired", {{"Russian", "r0"}, {"Tag", "k"}}, {{"k", ""}}, 1},
        TCollectCase{"ScanWithoutRussianConsumesTheRestOfTheList",
                     {{"Tag", "k"}, Group("Other", {{"Tag", "m"}, {"Russian", "x"}})},
                     {{"k", ""}},
                     1},
        TCollectCase{"OuterListsGoOnAfterAConsumedInnerList",
                     {Group("A", {{"Tag", "a"}, {"English", "e"}}),
                      Group("B", {{"Tag", "b"}, {"Russian", "y"}})},
                     {{"a", ""}, {"b", "y"}},
                     2},
        TCollectCase{"ChildrenOfTagAreNeverVisited",
                     {Group("Tag", {{"Tag", "inner"}, {"Russian", "w"}}), {"Russian", "r"}},
                     {{"", "r"}},
                     1},
        TCollectCase{"NamesDifferingInCaseAreOrdinary",
                     {{"tag", "x"}, {"Tag", "K"}, {"russian", "no"}, {"RUSSIAN", "no"}},
                     {{"K", ""}},
                     1},
        TCollectCase{"DuplicateAndEmptyKeysEachCountAsRecords",
                     {Group("R", {{"Tag", "k"}, {"Russian", ""}}),
                      Group("R", {{"Tag", "k"}, {"Russian", "r"}}),
                      Group("R", {{"Tag", ""}, {"Russian", "e"}})},
                     {{"k", ""}, {"", "e"}},
                     3},
        TCollectCase{"EmptyRoot", {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OldTable, FirstRecordOfAKeyAnswersEvenWithAnEmptyText) {
  Build(Records({{"k", ""}, {"k", "r"}, {"m", "x"}, {"m", "y"}}));
  EXPECT_EQ(TextFor(Table, "k"), "");
  EXPECT_EQ(TextFor(Table, "m"), "x");
  EXPECT_EQ(Table.Find("m")->Records, 2);
}

TEST_F(OldTable, KeysMatchExactly) {
  Build(Records({{"abc", "t1"}, {"", "t2"}, {"\xCA\xEB\xFE\xF7", "t3"}}));
  EXPECT_EQ(TextFor(Table, "abc"), "t1");
  EXPECT_EQ(TextFor(Table, "ABC"), std::nullopt);
  EXPECT_EQ(TextFor(Table, "abc "), std::nullopt);
  EXPECT_EQ(TextFor(Table, ""), "t2");
  EXPECT_EQ(TextFor(Table, "\xEA\xEB\xFE\xF7"), std::nullopt); // Cyrillic case counts as well
}

// Keys are looked up by a hash of their bytes: keys alike but for one byte, of every length
// the hash reads in its own way, each keep their own text.
TEST_F(OldTable, KeysAlikeButForOneByteStayApart) {
  TEntries keys;
  for (std::size_t size = 1; size <= 20; ++size) {
    const std::string key(size, 'k');
    keys.emplace_back(key, key);
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = key;
      other[at] = '\xE9';
      keys.emplace_back(other, other);
    }
  }
  Build(Records(keys));
  EXPECT_EQ(Entries(Table), keys);
  for (const auto& [key, text] : keys)
    ASSERT_EQ(TextFor(Table, key), text) << key;
  EXPECT_EQ(TextFor(Table, std::string(21, 'k')), std::nullopt);
}

TEST_F(OldTable, AnswersEveryKeyOfALargeFileAndOnlyTheLatestFilesKeys) {
  TEntries many;
  for (int i = 0; i < 20000; ++i)
    many.emplace_back("key" + std::to_string(i), "text" + std::to_string(i));
  Build(Records(many));
  EXPECT_EQ(Entries(Table), many);
  for (const auto& [key, text] : many)
    ASSERT_EQ(TextFor(Table, key), text) << key;

  // The next old file's entries replace the large file's, however many fewer they are.
  Build(Records({{"key7", "again"}}));
  EXPECT_EQ(Entries(Table), (TEntries{{"key7", "again"}}));
  EXPECT_EQ(TextFor(Table, "key8"), std::nullopt);
  EXPECT_EQ(TextFor(Table, "key7"), "again");
}

// Built from copies, the table answers after the old document has gone; built from views,
// it answers with the document's own bytes.
TEST_F(OldTable, HoldsCopiesOrViewsAsItIsTold) {
  auto root = BuildRoot(Records({{"k", "x"}, {"m", std::string(100000, 'y')}}));
  Table.BuildOldTable(root->Items(), TOldTextHolding::Views);
  EXPECT_EQ(Table.Find("k")->Text.data(),
            root->Items().Item(0)->Items().Item(1)->Value.view().data());
  Table.BuildOldTable(root->Items(), TOldTextHolding::Copies);
  root.reset();
  EXPECT_EQ(TextFor(Table, "k"), "x");
  EXPECT_EQ(TextFor(Table, "m"), std::string(100000, 'y'));
}

TEST_F(OldTable, AfterAResetNothingAnswersUntilTheTableIsBuiltAgain) {
  Build(Records({{"k", "x"}}));
  ASSERT_TRUE(Table.Find("k"));
  Table.Reset();
  EXPECT_EQ(Entries(Table), TEntries{});
  EXPECT_EQ(Table.OldCount(), 0);
  EXPECT_FALSE(Table.Find("k"));
  Build({});
  EXPECT_FALSE(Table.Find("k"));
  Build(Records({{"k", "y"}}));
  EXPECT_EQ(TextFor(Table, "k"), "y");
}

TEST_F(OldTable, CollectingMoreKeepsTheFirstEntryOfEachKey) {
  Build(Records({{"a", "1"}, {"b", "2"}}));
  auto root = BuildRoot(Records({{"b", "3"}, {"c", "4"}, {"c", "5"}}));
  Table.CollectOldTags(root->Items());
  EXPECT_EQ(Table.OldCount(), 5);
  EXPECT_EQ(Entries(Table), (TEntries{{"a", "1"}, {"b", "2"}, {"c", "4"}}));
}

// The lookup that keeps its last answer: a miss leaves the text found before, and only a
// match with a non-empty text counts as found non-empty.
TEST_F(OldTable, LookupKeepsItsLastAnswerAcrossAMiss) {
  Build(Records({{"k", ""}, {"m", "x"}}));
  TOldTableLookup lookup(Table);
  ASSERT_TRUE(lookup.FindOldText("m"));
  EXPECT_TRUE(lookup.FoundNonEmpty());
  EXPECT_FALSE(lookup.FindOldText("M"));
  EXPECT_FALSE(lookup.FoundNonEmpty());
  EXPECT_EQ(lookup.FoundText(), "x");
  ASSERT_TRUE(lookup.FindOldText("k"));
  EXPECT_FALSE(lookup.FoundNonEmpty());
  EXPECT_EQ(lookup.FoundText(), "");
}

} // namespace tagcarry
