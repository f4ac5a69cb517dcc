// The languages offered by a window: found beside the records' keys in the new version.

#include "carryover/run/FoundLanguages.h"

#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

namespace tagcarry {

TEST(FoundLanguagesTest, NamesBesideTheKeysOnceEachAfterRussian) {
  TTempTree tree;
  // Plain texts, a nested list whose records name another language, and a structured text.
  tree.Write("new/a.xml", "<Texts><Text><Tag>k</Tag><English>e</English><Russian/></Text>"
                          "<Group><Items><Text><Tag>n</Tag><Polish>p</Polish></Text></Items>"
                          "</Group></Texts>");
  tree.Write("new/sub/b.xml", "<Texts><Text><Tag>s</Tag><German><Text>w</Text><Gender>f"
                              "</Gender></German><English>e</English></Text></Texts>");
  // Not a record: a list without a key.
  tree.Write("new/c.xml", "<Texts><Text><Italian>i</Italian></Text></Texts>");
  // Skipped: malformed, and not an ".xml" file.
  tree.Write("new/broken.xml", "<Texts><Text><Tag>k</Tag><French>f</French>");
  tree.Write("new/notes.txt", "<Texts><Text><Tag>k</Tag><Spanish>s</Spanish></Text></Texts>");
  EXPECT_EQ(LanguagesIn(tree.Path("new")),
            (std::vector<std::string>{"Russian", "English", "German", "Polish"}));
}

TEST(FoundLanguagesTest, FolderWithoutRecordsGivesRussianAlone) {
  TTempTree tree;
  tree.Folder("empty");
  for (const std::string& folder : {tree.Path("missing"), tree.Path("empty/")}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(LanguagesIn(folder), std::vector<std::string>{"Russian"});
  }
}

TEST(FoundLanguagesTest, ReadsNoMoreThanTheFirstFiftyFiles) {
  TTempTree tree;
  for (int i = 0; i < 60; ++i)
    tree.Write("new/f" + std::to_string(i) + ".xml", "<T><R><Tag>k</Tag><L" + std::to_string(i) +
                                                         ">x</L" + std::to_string(i) + "></R></T>");
  EXPECT_EQ(LanguagesIn(tree.Path("new")).size(), 51u);
}

} // namespace tagcarry
