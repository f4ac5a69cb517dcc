/*
 * Runs the merge of old texts over small node lists built in memory, without files or XML parsing.
 * Each case gives an old list, a new list and the new list expected afterwards; the one test body
 * builds the table from the first, merges into the second in place and compares the outcome with
 * the third. The number returned by the merge is checked too, since it counts lists and not texts.
 */
#include "carryover/carry/MergePass.h"
#include "carryover/carry/OldTable.h"
#include "support/NodeSketch.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// The cases fill this by position, so a change in the order of the fields must be followed in each
// of them.
struct TMergeCase {
  const char* Name;
  TListSketch Old;      // the old document's root list the table is built from
  TListSketch New;      // the new document's root list
  TListSketch Expected; // the new list after the pass
  // Lists in which at least one text changed. In EveryRussianOfAListTakesTheFirstTagsKey two texts
  // change within one list, which gives 1; in SiblingListsCountOnceEach two lists change one text
  // each, which gives 2.
  int Changed;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TMergeCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// Takes a list of pairs and not a map, because a key may come twice and the order counts:
// EmptyOldTextNeverOverwrites needs the empty "k" before the one with "x".
TListSketch Table(std::initializer_list<std::pair<const char*, const char*>> Entries) {
  TListSketch list;
  for (const auto& [key, text] : Entries)
    list.push_back(Group("Record", {{"Tag", key}, {"Russian", text}}));
  return list;
}

class MergeOldTextsTest : public ::testing::TestWithParam<TMergeCase> {};

} // namespace

TEST_P(MergeOldTextsTest, ReplacesTheRussianTextsOfKnownKeys) {
  auto oldRoot = BuildRoot(GetParam().Old);
  TOldTable table;
  // With Views the table refers to the old document's own bytes, so oldRoot has to stay alive
  // until the merge below is done.
  table.BuildOldTable(oldRoot->Items(), TOldTextHolding::Views);
  auto newRoot = BuildRoot(GetParam().New);
  const std::int32_t changedCount = MergeOldTexts(table, newRoot->Items());
  // Compares the whole list, so a change to a key, another language or a nested record shows up as
  // well.
  EXPECT_EQ(Describe(newRoot->Items()), Describe(GetParam().Expected));
  EXPECT_EQ(changedCount, GetParam().Changed);
}

// The first Tag of a list sets the key for the Russian texts after it: with "k" then "m", both
// texts become "x" and "w" goes unused. A Russian before the Tag has no key yet and stays. Without
// a key, even a Russian node is entered as a list, so its inner "k" record gets "x"; with a key,
// it takes the text itself and its inner "m" record keeps "y". The first old record of a key
// decides: an empty one blocks the later "x" and leaves "y" in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOldTextsTest,
    ::testing::Values(
        TMergeCase{"RussianAfterOtherSibling",
                   Table({{"k", "x"}}),
                   {{"Tag", "k"}, {"English", "e"}, {"Russian", "y"}},
                   {{"Tag", "k"}, {"English", "e"}, {"Russian", "x"}},
                   1},
        TMergeCase{"SiblingListsCountOnceEach",
                   Table({{"k", "x"}}),
                   {Group("A", {{"Tag", "k"}, {"Russian", "y"}}),
                    Group("B", {{"Tag", "k"}, {"Russian", "y"}})},
                   {Group("A", {{"Tag", "k"}, {"Russian", "x"}}),
                    Group("B", {{"Tag", "k"}, {"Russian", "x"}})},
                   2},
        TMergeCase{"EveryRussianOfAListTakesTheFirstTagsKey",
                   Table({{"k", "x"}, {"m", "w"}}),
                   {{"Tag", "k"}, {"Russian", "y"}, {"Tag", "m"}, {"Russian", "z"}},
                   {{"Tag", "k"}, {"Russian", "x"}, {"Tag", "m"}, {"Russian", "x"}},
                   1},
        TMergeCase{"RussianBeforeTagStays",
                   Table({{"k", "x"}}),
                   {{"Russian", "y"}, {"Tag", "k"}},
                   {{"Russian", "y"}, {"Tag", "k"}},
                   0},
        TMergeCase{"EqualTextIsNotCounted",
                   Table({{"k", "x"}}),
                   {{"Tag", "k"}, {"Russian", "x"}},
                   {{"Tag", "k"}, {"Russian", "x"}},
                   0},
        TMergeCase{"TextsCompareWithCase",
                   Table({{"k", "x"}}),
                   {{"Tag", "k"}, {"Russian", "X"}},
                   {{"Tag", "k"}, {"Russian", "x"}},
                   1},
        TMergeCase{"KeysCompareWithCase",
                   Table({{"k", "x"}}),
                   {{"Tag", "K"}, {"Russian", "y"}},
                   {{"Tag", "K"}, {"Russian", "y"}},
                   0},
        TMergeCase{"EmptyOldTextNeverOverwrites",
                   Table({{"k", ""}, {"k", "x"}}),
                   {{"Tag", "k"}, {"Russian", "y"}},
                   {{"Tag", "k"}, {"Russian", "y"}},
                   0},
        TMergeCase{"NestedRecordCountsForItsOwnList",
                   Table({{"m", "w"}}),
                   {{"Tag", "k"}, Group("Group", {{"Tag", "m"}, {"Russian", "y"}})},
                   {{"Tag", "k"}, Group("Group", {{"Tag", "m"}, {"Russian", "w"}})},
                   1},
        TMergeCase{
            "OuterAndNestedListsCountTwice",
            Table({{"k", "x"}, {"m", "w"}}),
            {{"Tag", "k"}, {"Russian", "y"}, Group("Group", {{"Tag", "m"}, {"Russian", "y"}})},
            {{"Tag", "k"}, {"Russian", "x"}, Group("Group", {{"Tag", "m"}, {"Russian", "w"}})},
            2},
        TMergeCase{"ListWithoutTagIsDescendedInto",
                   Table({{"k", "x"}}),
                   {{"Russian", "y"}, Group("Russian", {{"Tag", "k"}, {"Russian", "y"}})},
                   {{"Russian", "y"}, Group("Russian", {{"Tag", "k"}, {"Russian", "x"}})},
                   1},
        TMergeCase{"ChildrenOfAHandledRussianAreNotVisited",
                   Table({{"k", "x"}, {"m", "w"}}),
                   {{"Tag", "k"}, Group("Russian", {{"Tag", "m"}, {"Russian", "y"}})},
                   {{"Tag", "k"}, TNodeSketch{"Russian", "x", {{"Tag", "m"}, {"Russian", "y"}}}},
                   1},
        TMergeCase{"UnknownKeyStays",
                   Table({{"k", "x"}}),
                   {{"Tag", "q"}, {"Russian", "y"}},
                   {{"Tag", "q"}, {"Russian", "y"}},
                   0}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace tagcarry
