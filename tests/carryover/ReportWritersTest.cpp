/*
 * Checks the three outputs made from report rows: the statistics line, the CSV table and the HTML
 * page, along with the choice of format by file extension. Rows are built by hand through Row and
 * then adjusted field by field, so no merge is involved. The CSV tests compare exact bytes, while
 * the HTML tests search the page for fragments that must or must not occur.
 */
#include "carryover/report/ReportWriters.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

// Fields not set here keep their defaults and appear as empty columns or "no" in the CSV.
TRecordRow Row(std::string Key, TRecordStatus Status, std::string Result, bool Stale = false) {
  TRecordRow row;
  row.File = "data/a.xml";
  row.Key = std::move(Key);
  row.Status = Status;
  row.Stale = Stale;
  row.ResultText = std::move(Result);
  return row;
}

} // namespace

TEST(ReportWritersTest, StatisticsLineCountsEveryStatus) {
  TRecordTotals totals;
  for (const TRecordRow& row :
       {Row("a", TRecordStatus::Carried, "x", true), Row("b", TRecordStatus::Carried, "x"),
        Row("c", TRecordStatus::Same, "x", true), Row("d", TRecordStatus::Untranslated, ""),
        Row("e", TRecordStatus::New, ""), Row("f", TRecordStatus::Gone, ""),
        Row("g", TRecordStatus::NoElement, "")})
    totals.Add(row);
  // The six records are 2 + 1 + 1 + 1 + 1; the gone row is counted apart, as it is not in the new
  // file. A changed source is counted whatever the status: here rows a (carried) and c (same).
  EXPECT_EQ(StatisticsLine(totals, "German"),
            "6 records: 2 carried, 1 same, 1 untranslated, 1 new, 1 without a German element; "
            "1 gone from the old files, 2 with a changed source");
}

TEST(ReportWritersTest, CsvQuotesOnlyWhatNeedsIt) {
  TRecordRow row = Row("key,1", TRecordStatus::Carried, "он сказал \"да\"\r\nи ушёл", true);
  row.DuplicateKey = true;
  row.NewSource = "plain";
  const std::string csv = ReportCsv({row}, TRecordNames{});
  // The output opens with a UTF-8 byte order mark. A comma, a quote or a line break puts a field
  // in quotes and inner quotes are doubled, while "plain" stays bare. The line break inside the
  // text is kept as it is.
  EXPECT_EQ(csv, "\xEF\xBB\xBF"
                 "file,key,status,source changed,duplicated key,old English,new English,"
                 "old Russian,new Russian,result Russian,recoded\r\n"
                 "data/a.xml,\"key,1\",carried,yes,yes,,plain,,,"
                 "\"он сказал \"\"да\"\"\r\nи ушёл\",\r\n");
}

// Spreadsheet programs may run a cell that begins with one of these characters as a formula; the
// apostrophe makes them take it as text.
TEST(ReportWritersTest, CsvFieldsThatStartLikeAFormulaGetAnApostrophe) {
  TRecordRow row = Row("-1", TRecordStatus::Carried, "=HYPERLINK(\"http://x\",\"y\")", true);
  row.OldSource = "+7";
  row.NewSource = "@a";
  row.OldText = "\tx";
  row.NewText = "-y";
  row.File = "\ry";
  const std::string csv = ReportCsv({row}, TRecordNames{});
  // Skips the header line. The apostrophe goes in before the quoting, so it stands inside the
  // quotes, and a carriage return calls for quotes while a tab does not.
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "\"'\ry\",'-1,carried,yes,no,'+7,'@a,'\tx,'-y,"
                                              "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",\r\n");
}

TEST(ReportWritersTest, HtmlEscapesEveryTextFromTheMod) {
  const std::string script = "<script>alert('x')</script>";
  TRecordRow row = Row(script, TRecordStatus::Carried, script + " & more", true);
  row.File = "<b>.xml";
  row.OldSource = script;
  row.NewSource = script + "\"";
  TRecordNames names;
  // The language name comes from outside as well and ends up in the page, so it must be escaped
  // like the texts.
  names.Text = "<i>";
  const std::string html = ReportHtml({row}, names);
  // The page's own search script is the only one.
  EXPECT_EQ(html.find("<script"), html.rfind("<script"));
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_EQ(html.find("<b>.xml"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more"),
            std::string::npos);
  // Nothing is fetched from elsewhere; links lead only within the page.
  for (const char* outside : {"src=", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  // Seven characters are compared, exactly the length of href="# with its quote and hash.
  for (auto at = html.find("href="); at != std::string::npos; at = html.find("href=", at + 1))
    EXPECT_EQ(html.compare(at, 7, "href=\"#"), 0) << html.substr(at, 20);
}

// Files sorted by path, each a closed section its totals line links to, with what befell
// it; a run that stopped says where; a long text shows its beginning and opens to the whole.
TEST(ReportWritersTest, HtmlHasASectionPerFileSortedByPath) {
  // At 403 characters this is well past the 150 shown in the summary; END proves that the opened
  // part runs to the last character.
  TRecordRow second = Row("k2", TRecordStatus::Carried, std::string(400, 'x') + "END");
  second.File = "b.xml";
  TRecordRow first = Row("k1", TRecordStatus::New, "y");
  first.File = "a/z.xml";
  TReportNotes notes;
  notes.Files["a/z.xml"] = "no old file";
  // This file has no row at all, only a note, and still gets a section with 0 records.
  notes.Files["c.xml"] = "failed: c.xml:1:2: cut short";
  notes.StoppedAt = "c.xml:1:2: cut short";
  // The rows go in with b.xml first, so the order of the sections can only come from sorting. The
  // ids are numbered after sorting, which makes b.xml f2.
  const std::string html = ReportHtml({second, first}, TRecordNames{}, notes);
  const auto a = html.find("<details class=\"file\" id=\"f1\"><summary>a/z.xml — 1 record "
                           "<span class=\"note\">(no old file)</span></summary>");
  const auto b = html.find("<details class=\"file\" id=\"f2\"><summary>b.xml — 1 record");
  const auto c = html.find("<details class=\"file\" id=\"f3\"><summary>c.xml — 0 records");
  EXPECT_NE(a, std::string::npos) << html;
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(html.find("<a href=\"#f2\">b.xml</a>"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"stopped\">stopped at c.xml:1:2: cut short"), std::string::npos);
  EXPECT_NE(html.find("<td><details class=\"long\"><summary>" + std::string(150, 'x') +
                      "…</summary>" + std::string(400, 'x') + "END</details></td>"),
            std::string::npos);
}

TEST(ReportWritersTest, HtmlShowsTheWordDiffOfAStaleRow) {
  TRecordRow row = Row("k", TRecordStatus::Carried, "Меч", true);
  row.OldSource = "Iron sword";
  row.NewSource = "Steel sword";
  const std::string html = ReportHtml({row}, TRecordNames{});
  // The words are compared together with the space after them: "Iron " is replaced by "Steel ",
  // and the common "sword" stays unmarked.
  EXPECT_NE(html.find("<td><del>Iron </del><ins>Steel </ins>sword</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"s-carried stale\">"), std::string::npos);
}

TEST(ReportWritersTest, FormatFollowsTheExtension) {
  EXPECT_EQ(ReportFormatOf("/tmp/r.html"), TReportFormat::Html);
  EXPECT_EQ(ReportFormatOf("R.HTM"), TReportFormat::Html);
  EXPECT_EQ(ReportFormatOf("out/report.Csv"), TReportFormat::Csv);
  // Only the last extension of the file name counts: a dot in a folder name does not, nor does
  // .html before .bak. An unknown or absent extension gives no format instead of a default.
  for (const char* path : {"report.txt", "report", "dir.csv/report", "report.html.bak"})
    EXPECT_EQ(ReportFormatOf(path), std::nullopt) << path;
}

} // namespace tagcarry
