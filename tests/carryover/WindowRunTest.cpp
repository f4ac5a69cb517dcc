// The window's run: its choices reach the carry-over, its report lands where the window
// asks and never in the sources, and the statistics follow "Finish!".

#include "carryover/run/WindowRun.h"
#include "support/CarryOverFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

class WindowRunTest : public TCarryOverFixture {
protected:
  // Runs RunFromWindow between the fixture's snapshots of the new and old folders. The result
  // starts as Refused and is assigned just when the call returns, so a thrown failure leaves
  // Refused here and the exception in Failure.
  TRunResult RunWindow(const TWindowChoices& Choices, const std::string& ReportPath) {
    TRunResult result = TRunResult::Refused;
    TRunFolders folders = Folders();
    Around(NewDir(), [&] { result = RunFromWindow(folders, Hooks, Stats, Choices, ReportPath); });
    return result;
  }
};

// Record "a" has an empty Russian element to fill and "b" already has the old text. The tabs, the
// line breaks and the comment after the root are there to be kept, and the text ends without a
// line break.
const std::string LaidOutNew = "<Texts>\n\t<Text><Tag>a</Tag><Russian/></Text>\n"
                               "\t<Text><Tag>b</Tag><Russian>same</Russian></Text>\n"
                               "</Texts>\n<!-- after the root -->";
// 204, 229 and 247 are 0xCC, 0xE5 and 0xF7, the Windows-1251 bytes of "Меч", spelled as character
// references beside an escaped "&". A carry-over that decoded and rewrote them would give other
// bytes than the test expects.
const std::string LaidOutOld = "<Texts><Text><Tag>a</Tag><Russian>&#204;&#229;&#247; &amp; "
                               "co</Russian></Text><Text><Tag>b</Tag><Russian>same</Russian>"
                               "</Text></Texts>";

} // namespace

TEST_F(WindowRunTest, KeepLayoutWritesTheNewBytesAndTheReportWithItsStatistics) {
  Tree.Write("new/data/a.xml", LaidOutNew);
  Tree.Write("old/data/a.xml", LaidOutOld);
  TWindowChoices choices;
  choices.KeepLayout = true;
  // The report's folder does not exist yet.
  const std::string report = Tree.Path("cache/tagcarry/report.html");
  ASSERT_EQ(RunWindow(choices, report), TRunResult::Finished);
  ASSERT_FALSE(Failure);
  // The expected file is LaidOutNew with one change: <Russian/> is opened up to hold the old text,
  // its references spelled as in the old file.
  EXPECT_EQ(
      ReadBytes(ResultDir() + "data/a.xml"),
      "<Texts>\n\t<Text><Tag>a</Tag><Russian>&#204;&#229;&#247; &amp; co</Russian></Text>\n"
      "\t<Text><Tag>b</Tag><Russian>same</Russian></Text>\n</Texts>\n<!-- after the root -->");
  const std::string page = ReadBytes(report);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 100);
  // Must stop the test when it fails, since Log.size() - 2 below would wrap around on a shorter
  // log.
  ASSERT_GE(Log.size(), 2u);
  EXPECT_EQ(Log[Log.size() - 2], "Finish!");
  // The counts add up to the records of the new file: "a" is carried and "b" is the same in both,
  // 1 + 1 = 2.
  EXPECT_EQ(Log.back(), "2 records: 1 carried, 1 same, 0 untranslated, 0 new, 0 without a "
                        "Russian element; 0 gone from the old files, 0 with a changed source");
}

TEST_F(WindowRunTest, DefaultChoicesMakeThePlainRun) {
  Tree.Write("new/data/a.xml", LaidOutNew);
  Tree.Write("old/data/a.xml", LaidOutOld);
  Tree.Write("new/readme.txt", "copied\n");
  ASSERT_EQ(Run(), TRunResult::Finished);
  // Copied, because the runs below write to the same Log.
  const std::vector<std::string> plainLog = Log;
  const TTreeSnapshot plain = Snapshot(ResultDir());
  fs::remove_all(ResultDir());

  for (const std::string& report : {std::string(), Tree.Path("report.html")}) {
    SCOPED_TRACE(report);
    // Without this, files left by the run before could make the snapshots equal.
    fs::remove_all(ResultDir());
    ASSERT_EQ(RunWindow({}, report), TRunResult::Finished);
    ASSERT_FALSE(Failure);
    EXPECT_EQ(Snapshot(ResultDir()), plain);
    // Without a report nothing follows "Finish!"; with one, only its statistics.
    const std::size_t extra = report.empty() ? 0 : 1;
    // Checked before the subtraction below, which needs at least "extra" lines in the log.
    ASSERT_EQ(Log.size(), plainLog.size() + extra);
    EXPECT_EQ(std::vector<std::string>(Log.begin(), Log.end() - extra), plainLog);
  }
}

TEST_F(WindowRunTest, ReportInsideTheSourcesIsNeverWritten) {
  WriteSmallMod();
  // One report lies directly in the new folder, the other in a subfolder of the old one that does
  // not exist yet. Creating just that subfolder would already fail the comparison made in Around.
  for (const std::string& report : {NewDir() + "report.html", OldDir() + "data/r/report.html"}) {
    SCOPED_TRACE(report);
    fs::remove_all(ResultDir());
    ASSERT_EQ(RunWindow({}, report), TRunResult::Finished);
    ASSERT_FALSE(Failure);
    EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "copied\n");
    EXPECT_FALSE(fs::exists(report));
    // The unusable report does not stop the run: the result is written, and the reason comes as
    // the last log line.
    EXPECT_EQ(Log.back(), "the report '" + report + "' must lie outside the new and old folders");
  }
}

TEST_F(WindowRunTest, StoppedRunWritesItsReportThenRaisesTheFailure) {
  WriteSmallMod();
  // Neither <Text> nor <Texts> is closed, so reading the new file fails. Its old partner below is
  // complete, which leaves the new file as the one to be named.
  Tree.Write("new/data/b.xml", "<Texts><Text><Tag>x</Tag>");
  Tree.Write("old/data/b.xml", RecordsXml({{"x", "Old"}}));
  const std::string report = Tree.Path("report.html");
  // Refused is the value RunWindow started with, left in place by the exception that
  // CaughtFailure() takes up next.
  EXPECT_EQ(RunWindow({}, report), TRunResult::Refused);
  const ERunFileFailure failure = CaughtFailure();
  EXPECT_EQ(failure.Path(), NewDir() + "data/b.xml");
  // The report names the file as the system spells it, with "\" on Windows.
  EXPECT_NE(Slashed(ReadBytes(report)).find("stopped at " + NewDir() + "data/b.xml"),
            std::string::npos);

  // Going on past the failure, the run finishes and its report holds the other file's rows.
  TWindowChoices choices;
  choices.KeepGoing = true;
  fs::remove_all(ResultDir());
  EXPECT_EQ(RunWindow(choices, report), TRunResult::Finished);
  EXPECT_FALSE(Failure);
  EXPECT_EQ(Stats.Failures, 1);
}

} // namespace tagcarry
