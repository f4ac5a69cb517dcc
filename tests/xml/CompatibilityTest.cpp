// The names kept for callers written against the library's described interface.

#include "xml/Compatibility.h"
#include "xml/XmlDocument.h"

#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

namespace tagcarry {

TEST(KeptStringList, KeepsOrderAndDuplicatesAndFindsFirstIgnoringCase) {
  THashedStringlist<int> list;
  list.Add("Name", std::make_unique<int>(1));
  list.Add("\xC8\xEC\xFF", std::make_unique<int>(2)); // "Имя" in Windows-1251
  const int* c = list.Add("name", std::make_unique<int>(3));
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf("NAME"), 0);
  EXPECT_EQ(list.IndexOf("\xE8\xCC\xDF"), 1); // "иМЯ"
  EXPECT_EQ(list.IndexOf("missing"), -1);
  EXPECT_EQ(list.IndexOfObject(c), 2);
  EXPECT_EQ(*list.Objects(1), 2);
}

TEST(KeptStringList, IndexErrorNamesTheIndex) {
  THashedStringlist<int> list;
  try {
    list.Objects(3);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (3)");
  }
  EXPECT_THROW(list.Strings(-1), EListError);
}

// Assigning the name is a load; the name is stored first, so a failed load keeps it.
TEST(KeptFileName, AssigningTheNameLoadsTheFileAndAFailedLoadKeepsTheName) {
  const TTempTree tree;
  const std::string file = tree.Write("named.xml", "<r>x</r>");
  TXmlDocument document;
  document.SetFileName(file);
  EXPECT_EQ(document.FileName(), file);
  EXPECT_EQ(document.Root().Value, "x");

  const std::string missing = tree.Path("missing.xml");
  EXPECT_THROW(document.SetFileName(missing), EFOpenError);
  EXPECT_EQ(document.FileName(), missing);
}

} // namespace tagcarry
