#include "carryover/carry/WholeOldTable.h"

#include "carryover/carry/OldTable.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

void Add(TWholeOldTable& Table, const std::string& File,
         const std::vector<std::pair<std::string, std::string>>& Entries) {
  TWholeOldTable::TFileRecords records;
  for (const auto& [key, text] : Entries) {
    records.Keys.push_back(key);
    records.Texts.push_back(text);
  }
  records.Count = static_cast<std::int32_t>(records.Keys.size());
  Table.AddFile(File, records);
}

} // namespace

// A key in several old files: the file of the same name answers, else the first file added;
// within a file, the key's first record.
TEST(WholeOldTableTest, PicksTheFileOfTheSameNameElseTheFirst) {
  TWholeOldTable table;
  Add(table, "x/first.xml", {{"k", "from first"}, {"k", "second record"}, {"only", "o"}});
  Add(table, "y/items.xml", {{"k", "from items"}});
  Add(table, "z/items.xml", {{"k", "from later items"}});
  struct TCase {
    std::string Key, BareName, Text, File;
  };
  for (const TCase& c : {
           TCase{"k", "items.xml", "from items", "y/items.xml"},
           TCase{"k", "other.xml", "from first", "x/first.xml"},
           TCase{"k", "first.xml", "from first", "x/first.xml"},
           TCase{"only", "items.xml", "o", "x/first.xml"},
       }) {
    const auto hit = table.Find(c.Key, c.BareName);
    ASSERT_TRUE(hit) << c.Key;
    EXPECT_EQ(hit->Text, c.Text) << c.Key << " " << c.BareName;
    EXPECT_EQ(*hit->File, c.File);
  }
  EXPECT_FALSE(table.Find("missing", "items.xml"));
  EXPECT_EQ(table.EntryCount(), 4u);

  // A pair's own table, refilled from one file's records as reading that file would.
  TOldTable own;
  own.AddEntry("stale", "from an earlier pair");
  EXPECT_EQ(table.FillTable("x/first.xml", own), 3);
  const TOldEntry* k = own.Find("k");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Text, "from first");
  EXPECT_FALSE(own.Find("stale"));
  EXPECT_EQ(table.FillTable("x/unread.xml", own), std::nullopt);
}

} // namespace tagcarry
