/*
 * Checks that the list keeps insertion order and duplicates, that lookup by text ignores Latin and
 * Cyrillic case and gives the first match, and that a bad index throws an error naming it.
 */
#include "platform/StringList.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace tagcarry {

TEST(StringList, KeepsOrderAndDuplicatesAndFindsFirstIgnoringCase) {
  THashedStringlist<int> list;
  list.Add("Name", std::make_unique<int>(1));
  list.Add("\xC8\xEC\xFF", std::make_unique<int>(2)); // "Имя" in Windows-1251
  // Differs from the first entry only in case, so lookup by text stops at 0 and only the object's
  // address leads to 2.
  const int* c = list.Add("name", std::make_unique<int>(3));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf("NAME"), 0);
  EXPECT_EQ(list.IndexOf("\xE8\xCC\xDF"), 1); // "иМЯ"
  EXPECT_EQ(list.IndexOf("missing"), -1);
  EXPECT_EQ(list.IndexOfObject(c), 2);
  EXPECT_EQ(*list.Objects(1), 2);
}

TEST(StringList, IndexErrorNamesTheIndex) {
  THashedStringlist<int> list;
  try {
    list.Objects(3);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
  EXPECT_THROW(list.Strings(-1), EListError);
}

} // namespace tagcarry
