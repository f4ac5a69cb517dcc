/*
 * Checks how the records of a file pair are judged for the report, from XML given as strings. Rows
 * runs the whole path: it parses both documents, fills the old table, surveys the new records,
 * merges, and lets AppendPairRows combine survey, table and merge marks into rows. The survey has
 * to come before the merge, which changes the tree. A last test calls the survey alone with other
 * language names.
 */
#include "carryover/report/RecordSurvey.h"

#include "carryover/carry/OldTable.h"

#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

std::unique_ptr<TXmlDocument> Loaded(const std::string& Xml) {
  auto document = std::make_unique<TXmlDocument>();
  TMemoryStream stream;
  stream.Write(Xml.data(), static_cast<std::int64_t>(Xml.size()));
  stream.Seek(0);
  document->LoadFromStream(stream);
  return document;
}

// Key and English are bare texts, but Russian is the whole element, so that a case can leave it
// out, make it an empty tag or give it children.
std::string Record(const std::string& Key, const std::string& English, const std::string& Russian) {
  return "<Text><Tag>" + Key + "</Tag><English>" + English + "</English>" + Russian + "</Text>";
}

// The rows of a pair, after the merge.
std::vector<TRecordRow> Rows(const std::string& NewXml, const std::string& OldXml,
                             const TRecordNames& Names = {}) {
  // Both documents must outlive the row building: the surveyed records point at elements of the
  // new tree.
  auto newDoc = Loaded(NewXml);
  auto oldDoc = Loaded(OldXml);
  TOldTable table;
  table.SetLanguage(Names.Text);
  table.SetSource(Names.Source, nullptr, true);
  table.BuildOldTable(oldDoc->Root().Items(), TOldTextHolding::Views);
  // Taken while the tree still holds the new file's own texts; after the merge they could no
  // longer be told from carried ones.
  const std::vector<TTreeRecord> records = SurveyRecords(newDoc->Root().Items(), Names);
  TMergeMarks marks;
  // Filled by the merge through the context and read afterwards by AppendPairRows.
  TMergeContext context;
  context.Source = Names.Source;
  context.Marks = &marks;
  MergeOldTexts(table, newDoc->Root().Items(), context);
  std::vector<TRecordRow> rows;
  AppendPairRows("a.xml", {records, TCharset::Cp1251, table, TCharset::Cp1251, marks}, rows);
  return rows;
}

std::string Summary(const TRecordRow& Row) {
  return Row.Key + ":" + StatusName(Row.Status) + (Row.Stale ? ",stale" : "") +
         (Row.DuplicateKey ? ",dup" : "");
}

} // namespace

TEST(RecordSurveyTest, JudgesEveryRecordOfThePair) {
  // The second "twice" record has source B and its own text, while the old file knows the key with
  // source A. It therefore receives the old text and counts as carried and stale, whereas the
  // first one matches in both and is the same.
  const std::string newXml =
      "<Texts>" + Record("carried", "Sword", "<Russian></Russian>") +
      Record("stale", "Steel sword", "<Russian>Sword</Russian>") +
      Record("same", "Bow", "<Russian>\xCB\xF3\xEA</Russian>") +
      Record("placeholder", "Axe", "<Russian>Axe</Russian>") +
      Record("empty", "Axe", "<Russian/>") + Record("new", "Helm", "<Russian></Russian>") +
      Record("bare", "Ring", "") + Record("children", "Cup", "<Russian><b>x</b></Russian>") +
      Record("twice", "A", "<Russian>\xC0</Russian>") +
      Record("twice", "B", "<Russian>\xC1</Russian>") + "</Texts>";
  const std::string oldXml =
      "<Texts>" + Record("carried", "Sword", "<Russian>\xCC\xE5\xF7</Russian>") +
      Record("stale", "Iron sword", "<Russian>\xCC\xE5\xF7</Russian>") +
      Record("same", "Bow", "<Russian>\xCB\xF3\xEA</Russian>") +
      Record("placeholder", "Axe", "<Russian></Russian>") + Record("empty", "Axe", "") +
      Record("bare", "Ring", "<Russian>x</Russian>") +
      Record("children", "Cup", "<Russian>\xD7\xE0\xF8\xE0</Russian>") +
      Record("twice", "A", "<Russian>\xC0</Russian>") +
      Record("gone", "Old", "<Russian>y</Russian>") +
      Record("gone", "Old", "<Russian>z</Russian>") + "</Texts>";
  const std::vector<TRecordRow> rows = Rows(newXml, oldXml);
  std::vector<std::string> summaries;
  for (const TRecordRow& row : rows)
    summaries.push_back(Summary(row));
  // Rows keep the order of the new file, and keys found only in the old file follow at the end.
  // The ten new records give ten rows; the two old "gone" records share one row marked as
  // duplicated.
  EXPECT_EQ(summaries,
            (std::vector<std::string>{"carried:carried", "stale:carried,stale", "same:same",
                                      "placeholder:untranslated", "empty:untranslated", "new:new",
                                      "bare:no element",
                                      // The writer writes the children, not the carried text.
                                      "children:untranslated", "twice:same,dup",
                                      "twice:carried,stale,dup", "gone:gone,dup"}));
  EXPECT_EQ(rows[1].OldSource, "Iron sword");
  EXPECT_EQ(rows[1].NewSource, "Steel sword");
  // The old bytes CC E5 F7 are Windows-1251; rows hold their texts converted to UTF-8.
  EXPECT_EQ(rows[1].OldText, "Меч");
  EXPECT_EQ(rows[1].ResultText, "Меч");
  EXPECT_EQ(rows.back().OldText, "y"); // the first record of a key answers
}

TEST(RecordSurveyTest, ReadsTheLanguagesItIsGiven) {
  auto document = Loaded("<T><Rec><Tag>k</Tag><Russian>r</Russian><German>g</German>"
                         "<French>f</French></Rec></T>");
  const std::vector<TTreeRecord> records =
      SurveyRecords(document->Root().Items(), TRecordNames{"German", "French"});
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].Texts.size(), 1u);
  EXPECT_EQ(records[0].Texts[0]->Value, "g");
  EXPECT_EQ(records[0].Source, "f");
}

} // namespace tagcarry
