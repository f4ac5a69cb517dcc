#include "carryover/ReportWriters.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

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
  EXPECT_EQ(StatisticsLine(totals, "German"),
            "6 records: 2 carried, 1 same, 1 untranslated (1 new), 2 stale, 1 gone, "
            "1 without a German element");
}

TEST(ReportWritersTest, CsvQuotesOnlyWhatNeedsIt) {
  TRecordRow row = Row("key,1", TRecordStatus::Carried, "он сказал \"да\"\r\nи ушёл", true);
  row.DuplicateKey = true;
  row.NewSource = "plain";
  const std::string csv = ReportCsv({row}, TRecordNames{});
  EXPECT_EQ(csv, "\xEF\xBB\xBF"
                 "file,key,status,source changed,duplicated key,old English,new English,"
                 "old Russian,result Russian,recoded\r\n"
                 "data/a.xml,\"key,1\",carried,yes,yes,,plain,,"
                 "\"он сказал \"\"да\"\"\r\nи ушёл\",\r\n");
}

TEST(ReportWritersTest, CsvFieldsThatStartLikeAFormulaGetAnApostrophe) {
  TRecordRow row = Row("-1", TRecordStatus::Carried, "=HYPERLINK(\"http://x\",\"y\")", true);
  row.OldSource = "+7";
  row.NewSource = "@a";
  row.OldText = "\tx";
  row.File = "\ry";
  const std::string csv = ReportCsv({row}, TRecordNames{});
  EXPECT_EQ(
      csv.substr(csv.find("\r\n") + 2),
      "\"'\ry\",'-1,carried,yes,no,'+7,'@a,'\tx,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"\r\n");
}

TEST(ReportWritersTest, HtmlEscapesEveryTextFromTheMod) {
  const std::string script = "<script>alert('x')</script>";
  TRecordRow row = Row(script, TRecordStatus::Carried, script + " & more", true);
  row.File = "<b>.xml";
  row.OldSource = script;
  row.NewSource = script + "\"";
  TRecordNames names;
  names.Text = "<i>";
  const std::string html = ReportHtml({row}, names);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("<b>.xml"), std::string::npos);
  EXPECT_EQ(html.find("<i>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more"),
            std::string::npos);
  // Nothing is fetched from elsewhere.
  for (const char* outside : {"src=", "href=", "@import", "url("})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

TEST(ReportWritersTest, HtmlShowsTheWordDiffOfAStaleRow) {
  TRecordRow row = Row("k", TRecordStatus::Carried, "Меч", true);
  row.OldSource = "Iron sword";
  row.NewSource = "Steel sword";
  const std::string html = ReportHtml({row}, TRecordNames{});
  EXPECT_NE(html.find("<td><del>Iron </del><ins>Steel </ins>sword</td>"), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"s-carried stale\">"), std::string::npos);
}

TEST(ReportWritersTest, FormatFollowsTheExtension) {
  EXPECT_EQ(ReportFormatOf("/tmp/r.html"), TReportFormat::Html);
  EXPECT_EQ(ReportFormatOf("R.HTM"), TReportFormat::Html);
  EXPECT_EQ(ReportFormatOf("out/report.Csv"), TReportFormat::Csv);
  for (const char* path : {"report.txt", "report", "dir.csv/report", "report.html.bak"})
    EXPECT_EQ(ReportFormatOf(path), std::nullopt) << path;
}

} // namespace tagcarry
