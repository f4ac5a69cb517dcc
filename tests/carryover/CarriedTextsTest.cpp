// What a pair carries beyond plain texts: structured language elements, placeholders, texts
// of another charset, and texts spelt otherwise; seen in the result, the kept layout, the
// report and the counts.

#include "carryover/carry/OldTable.h"
#include "carryover/run/PairWorkflow.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

struct TCarried {
  // Saved from the new document after the merge, so it shows the document tree and not the file's
  // own bytes.
  std::string Written; // the new document as written anew
  std::string Kept;    // the new file's bytes with the carried texts spliced in
  // What Merge returned. It can be above 0 where the report says the texts are the same, as in
  // SpellingTest.
  std::int32_t Changed = 0;
  int Converted = 0;
  int LeftAsIs = 0;
  std::vector<TRecordRow> Rows;
};

// Takes one old and one new file, given as bytes, through the whole workflow and gathers all it
// tells. The options are a copy, so switching the kept layout and the report on here, which Kept
// and Rows are read from, leaves the caller's options as they were.
TCarried Carry(const std::string& New, const std::string& Old, TRunOptions Options = {}) {
  TCarried carried;
  Options.KeepLayout = true;
  Options.Report = true;
  TOldTable table;
  // The table gets the same text language as the workflow, for the two work on the same records.
  table.SetLanguage(Options.Names.Text);
  TPairWorkflow workflow(Options);
  {
    // The old document is gone when this block ends, before the new one is loaded. What the merge
    // needs of it has to be in the table or the workflow by then.
    TXmlDocument oldDoc;
    workflow.LoadOld(oldDoc, BytesReader(oldDoc, Old));
    workflow.BuildTable(table, oldDoc);
    workflow.TakeOld(oldDoc);
  }
  TXmlDocument newDoc;
  workflow.LoadNew(newDoc, BytesReader(newDoc, New));
  workflow.BeforeMerge(newDoc);
  carried.Changed = workflow.Merge(table, newDoc);
  carried.Converted = workflow.Converted();
  carried.LeftAsIs = workflow.LeftAsIs();
  workflow.AppendRows("a.xml", table, carried.Rows);
  carried.Kept = workflow.KeptLayout();
  TMemoryStream stream;
  newDoc.SaveToStream(stream);
  carried.Written = stream.ToString();
  return carried;
}

std::string File(const std::string& Records) {
  return "<Texts>" + Records + "</Texts>";
}

// The key and the English are put in as they are, so a test can pass references such as "&#233;".
// Russian is markup and not a text: a whole element, or an element with a comment after it.
std::string Record(const std::string& Key, const std::string& English, const std::string& Russian) {
  return "<T><Tag>" + Key + "</Tag><English>" + English + "</English>" + Russian + "</T>";
}

// An empty argument still makes its element: Structured("", "", "") has all three children, each
// ready to be filled.
std::string Structured(const std::string& Text, const std::string& Gender,
                       const std::string& Plural) {
  return "<Russian><Text>" + Text + "</Text><Gender>" + Gender + "</Gender><Plural>" + Plural +
         "</Plural></Russian>";
}

struct TStructuredCase {
  const char* Name;
  std::string Old, New; // the Russian elements of one record "k"
  std::string Kept;     // the new Russian element as the kept layout gives it
  // 0 or 1, as there is one record. It also decides which status the row must have.
  std::int32_t Changed;
};

// Found by GoogleTest through the type's namespace. Without it a failing case would be shown as
// raw bytes instead of its name.
void PrintTo(const TStructuredCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class StructuredTextTest : public ::testing::TestWithParam<TStructuredCase> {};

} // namespace

// Both files have the same key and English, so the Russian elements alone decide the outcome. The
// whole file is compared, which also proves that nothing around the carried texts has moved.
TEST_P(StructuredTextTest, CarriesTheTextAndItsWordForms) {
  const TStructuredCase& c = GetParam();
  const TCarried carried =
      Carry(File(Record("k", "Swordsman", c.New)), File(Record("k", "Swordsman", c.Old)));
  EXPECT_EQ(carried.Kept, File(Record("k", "Swordsman", c.Kept)));
  EXPECT_EQ(carried.Changed, c.Changed);
  ASSERT_EQ(carried.Rows.size(), 1u);
  EXPECT_EQ(StatusName(carried.Rows[0].Status), std::string(c.Changed ? "carried" : "same"));
}

// Word forms are carried only where both sides have the element. In OtherChildrenStay the old
// Gender finds no place and is not added, the new Plural stays 1 because the old record has none,
// and the new Note stays "n" though the old one says "o". A record counts once however many
// children change: BothStructured fills three and gives 1. A differing Gender is enough for a
// change even when the Text is equal.
INSTANTIATE_TEST_SUITE_P(
    Forms, StructuredTextTest,
    ::testing::Values(
        TStructuredCase{"BothStructured", Structured("Mechnik", "Male", "0"),
                        Structured("", "", "") + "<!-- c -->",
                        Structured("Mechnik", "Male", "0") + "<!-- c -->", 1},
        TStructuredCase{"OtherChildrenStay",
                        "<Russian><Text>M</Text><Gender>Male</Gender><Note>o</Note></Russian>",
                        "<Russian><Note>n</Note><Text>x</Text><Plural>1</Plural></Russian>",
                        "<Russian><Note>n</Note><Text>M</Text><Plural>1</Plural></Russian>", 1},
        TStructuredCase{"OldPlainNewStructured", "<Russian>M</Russian>",
                        Structured("x", "Female", "2"), Structured("M", "Female", "2"), 1},
        TStructuredCase{"OldStructuredNewPlain", Structured("M", "Male", "0"),
                        "<Russian>x</Russian>", "<Russian>M</Russian>", 1},
        TStructuredCase{"OnlyTheGenderDiffers", Structured("M", "Male", "0"),
                        Structured("M", "Female", "0"), Structured("M", "Male", "0"), 1},
        TStructuredCase{"AllTheSame", Structured("M", "Male", "0"), Structured("M", "Male", "0"),
                        Structured("M", "Male", "0"), 0}));

// The name may be shared with the parameterised tests, since those run as
// "Forms/StructuredTextTest". The first of the two Names is the language carried, the second its
// source. These records have no English at all, and the text and its Gender are carried all the
// same.
TEST(StructuredTextTest, AnotherLanguageIsReadTheSameWay) {
  TRunOptions options;
  options.Names = {"German", "English"};
  const TCarried carried = Carry(
      File("<T><Tag>k</Tag><German><Text></Text><Gender>n</Gender></German></T>"),
      File("<T><Tag>k</Tag><German><Text>Schwert</Text><Gender>f</Gender></German></T>"), options);
  EXPECT_EQ(carried.Kept,
            File("<T><Tag>k</Tag><German><Text>Schwert</Text><Gender>f</Gender></German></T>"));
  // Only searched for, so that this test does not depend on how the saved document is laid out.
  EXPECT_NE(carried.Written.find("<Text>Schwert</Text>"), std::string::npos);
  EXPECT_EQ(carried.Rows[0].OldText, "Schwert");
}

// An old text equal to its own English is a placeholder. It may fill an empty element, but it
// never replaces a text: "translated" keeps Topor. "&#65;" is the letter A, so "spelt" is a
// placeholder too and Sekira stays. A real translation, Topor in "real", does replace Sekira.
TEST(PlaceholderTest, FillsOnlyWhatHasNoTranslation) {
  const std::string old = File(Record("empty", "Axe", "<Russian>Axe</Russian>") +
                               Record("translated", "Axe", "<Russian>Axe</Russian>") +
                               Record("copied", "Axe", "<Russian>Axe</Russian>") +
                               Record("spelt", "Axe", "<Russian>&#65;xe</Russian>") +
                               Record("real", "Axe", "<Russian>Topor</Russian>"));
  const std::string now = File(Record("empty", "Axe", "<Russian></Russian>") +
                               Record("translated", "Axe", "<Russian>Topor</Russian>") +
                               Record("copied", "Axe", "<Russian>Axe</Russian>") +
                               Record("spelt", "Axe", "<Russian>Sekira</Russian>") +
                               Record("real", "Axe", "<Russian>Sekira</Russian>"));
  const TCarried carried = Carry(now, old);
  EXPECT_EQ(carried.Kept, File(Record("empty", "Axe", "<Russian>Axe</Russian>") +
                               Record("translated", "Axe", "<Russian>Topor</Russian>") +
                               Record("copied", "Axe", "<Russian>Axe</Russian>") +
                               Record("spelt", "Axe", "<Russian>Sekira</Russian>") +
                               Record("real", "Axe", "<Russian>Topor</Russian>")));
  // The records "empty" and "real"; the other three keep what the new file had.
  EXPECT_EQ(carried.Changed, 2);
  std::vector<std::string> statuses;
  for (const TRecordRow& row : carried.Rows)
    statuses.push_back(StatusName(row.Status));
  EXPECT_EQ(statuses,
            (std::vector<std::string>{"carried", "kept: old was a placeholder", "untranslated",
                                      "kept: old was a placeholder", "carried"}));
  EXPECT_EQ(TotalsOf(carried.Rows).Of(TRecordStatus::KeptPlaceholder), 2);
}

// Hache equals the French, so it is a placeholder and Topor stays. There is no English element
// here, so a comparison with a fixed English would find nothing to compare with.
TEST(PlaceholderTest, ComparesWithTheNamedSourceLanguage) {
  TRunOptions options;
  options.Names = {"Russian", "French"};
  const TCarried carried =
      Carry(File("<T><Tag>k</Tag><French>Hache</French><Russian>Topor</Russian></T>"),
            File("<T><Tag>k</Tag><French>Hache</French><Russian>Hache</Russian></T>"), options);
  EXPECT_EQ(carried.Changed, 0);
  EXPECT_EQ(carried.Rows[0].Status, TRecordStatus::KeptPlaceholder);
}

// The old file needs more than one charset: CC E5 F7 is Меч in Windows-1251, while E9 in
// "R\xE9union" has to become é, though Windows-1251 has й there. So no single charset for the
// whole file would give these results.
TEST(RecodingTest, SingleByteTextsIntoAUtf8FileAreConverted) {
  const std::string utf8New =
      File(Record("a", "x", "<Russian>Меч</Russian>") + Record("b", "x", "<Russian></Russian>") +
           Record("c", "x", "<Russian>Лук</Russian>"));
  const std::string cp1251Old = File(Record("a", "x", "<Russian>\xCC\xE5\xF7</Russian>") +
                                     Record("b", "x", "<Russian>R\xE9union</Russian>") +
                                     Record("c", "x", "<Russian>\xD2\xEE\xEF\xEE\xF0</Russian>"));
  const TCarried carried = Carry(utf8New, cp1251Old);
  EXPECT_EQ(carried.Kept, File(Record("a", "x", "<Russian>Меч</Russian>") +
                               Record("b", "x", "<Russian>Réunion</Russian>") +
                               Record("c", "x", "<Russian>Топор</Russian>")));
  // Records b and c. The text of a equals the new one once it is read rightly, so nothing is
  // written for it, its row has no recoding and its status is Same.
  EXPECT_EQ(carried.Converted, 2);
  EXPECT_EQ(carried.LeftAsIs, 0);
  EXPECT_EQ(carried.Rows[0].Recoding, TRecoding::None);
  EXPECT_EQ(carried.Rows[1].Recoding, TRecoding::Converted);
  EXPECT_EQ(carried.Rows[0].Status, TRecordStatus::Same);
}

// With Cp1250 named, 8A E8 is read as Šč; Windows-1251 would make Љи of the same bytes.
TEST(RecodingTest, TheNamedOldCharsetWinsAndUtf8IntoASingleByteFileIsOnlyTold) {
  TRunOptions options;
  options.OldCharset = TByteCharset::Cp1250;
  const TCarried forced = Carry(File(Record("a", "x", "<Russian>ü</Russian>")),
                                File(Record("a", "x", "<Russian>\x8A\xE8</Russian>")), options);
  EXPECT_EQ(forced.Kept, File(Record("a", "x", "<Russian>Šč</Russian>")));

  // The other direction: the byte CC alone is not UTF-8, so the new file is a single-byte one. The
  // old UTF-8 bytes go in unchanged, and the count and the row say so.
  const TCarried left = Carry(File(Record("a", "x", "<Russian>\xCC</Russian>")),
                              File(Record("a", "x", "<Russian>Меч</Russian>")));
  EXPECT_EQ(left.Kept, File(Record("a", "x", "<Russian>Меч</Russian>")));
  EXPECT_EQ(left.Converted, 0);
  EXPECT_EQ(left.LeftAsIs, 1);
  EXPECT_EQ(left.Rows[0].Recoding, TRecoding::LeftAsIs);
}

// Record a differs in its English as well, byte E9 against "&#233;", and must not be called stale
// for that. In b both references mean character 215, which is D7 in hexadecimal.
TEST(SpellingTest, TextsThatDifferOnlyInSpellingAreTheSame) {
  // In a Windows-1251 file "&#200;" is the byte 0xC8; "&#101;" and "e" are one letter.
  const TCarried carried = Carry(File(Record("a", "caf\xE9", "<Russian>\xC8</Russian>") +
                                      Record("b", "x", "<Russian>&#x0D7;</Russian>")),
                                 File(Record("a", "caf&#233;", "<Russian>&#200;</Russian>") +
                                      Record("b", "x", "<Russian>&#215;</Russian>")));
  ASSERT_EQ(carried.Rows.size(), 2u);
  for (const TRecordRow& row : carried.Rows) {
    EXPECT_EQ(row.Status, TRecordStatus::Same) << row.Key;
    EXPECT_FALSE(row.Stale) << row.Key;
  }
  // The merge still writes the old spelling, as it always has.
  EXPECT_EQ(carried.Changed, 2);
}

// Three records stand side by side and a fourth lies inside the second Tag of n. The old file has
// a text for each of the three keys, so whatever stays unchanged does so because of where it
// stands.
TEST(RecordRuleTest, EveryTextOfARecordIsJudgedAsTheMergeTreatsIt) {
  const TCarried carried = Carry(
      File("<T><Tag>k</Tag><Russian>A</Russian><Russian>b</Russian></T>"
           "<T><Russian>z</Russian><Tag>m</Tag></T>"
           "<T><Tag>n</Tag><Tag><T><Tag>k</Tag><Russian>y</Russian></T></Tag></T>"),
      File(Record("k", "x", "<Russian>A</Russian>") + Record("m", "x", "<Russian>M</Russian>") +
           Record("n", "x", "<Russian>N</Russian>")));
  // The second text of k, "b", and the inner record's "y" both become A. The first text of k is A
  // already, and M and N find no element to go into.
  EXPECT_EQ(carried.Changed, 2);
  std::vector<std::string> rows;
  for (const TRecordRow& row : carried.Rows)
    rows.push_back(row.Key + ":" + StatusName(row.Status));
  // The second text of k is replaced; the text before m's Tag is not its text; the record
  // inside n's second Tag is merged like any other.
  EXPECT_EQ(rows,
            (std::vector<std::string>{"k:carried", "m:no element", "n:no element", "k:carried"}));
}

} // namespace tagcarry
