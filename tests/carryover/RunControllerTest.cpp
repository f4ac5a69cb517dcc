// What "Run!!!" does around the run, shown on a window that writes down every call: the
// log cleared only once the folders are shown and remembered, input that waited dropped
// before every box, the report kept and the folders shown also after a failure, which is
// then raised, and the failure count told only when files failed.

#include "carryover/run/RunController.h"

#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tagcarry {

namespace {

using TCalls = std::vector<std::string>;

std::string Joined(const TRunFolders& Folders) {
  return Folders.NewDir + "|" + Folders.OldDir + "|" + Folders.ResultDir;
}

// Each state the window keeps up writes down when it ends.
class TNoted final : public TRunProgressView {
public:
  TNoted(TCalls& Calls, std::string Name) : Calls(Calls), Name(std::move(Name)) {}
  ~TNoted() override { Calls.push_back(Name + " ends"); }
  TNoted(const TNoted&) = delete;
  TNoted& operator=(const TNoted&) = delete;
  void FileStarted() override { Calls.push_back("file started"); }

private:
  TCalls& Calls;
  std::string Name;
};

class TFakeView final : public TRunView {
public:
  TRunFolders ShownFolders() const override {
    Calls.push_back("read folders");
    return Folders;
  }
  void ShowFolders(const TRunFolders& Shown) override {
    Folders = Shown;
    Calls.push_back("show folders " + Joined(Shown));
  }
  TWindowChoices ShownChoices() const override {
    Calls.push_back("read choices");
    return Choices;
  }
  void RememberSettings(const TRunFolders& Kept) override {
    Calls.push_back("remember " + Joined(Kept));
  }
  void AppendLog(const std::string& Line) override { Calls.push_back("log " + Line); }
  void ClearLog() override { Calls.push_back("clear log"); }
  void FlushLog() override { Calls.push_back("flush log"); }
  void DiscardQueuedInput() override { Calls.push_back("discard input"); }
  void ShowPlainBox(const std::string& Text) override { Calls.push_back("box " + Text); }
  void ShowWarningBox(const std::string& Text, const std::string& Details) override {
    Calls.push_back("warning " + Text + " / " + Details);
  }
  std::unique_ptr<TWindowState> MarkBusy() override {
    Calls.push_back("busy");
    return std::make_unique<TNoted>(Calls, "busy");
  }
  std::unique_ptr<TRunProgressView> ShowProgress(const TRunFolders& Shown) override {
    Calls.push_back("progress " + Joined(Shown));
    return std::make_unique<TNoted>(Calls, "progress");
  }
  std::string ForgetLastReport() override {
    Calls.push_back("forget report");
    return Report;
  }
  void KeepReport(const std::string& File) override { Calls.push_back("keep report " + File); }

  mutable TCalls Calls;
  TRunFolders Folders{"new", "old", "result"};
  TWindowChoices Choices;
  std::string Report = "/cache/report.html";
};

// A run as RunFromWindow makes one: the folders gain their delimiter, then the log is
// cleared; Body goes on from there.
template <class TBody> TWindowRunner ScriptedRun(TBody Body) {
  return [Body](TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats,
                const TWindowChoices&, const std::string&) {
    Folders = {Folders.NewDir + "/", Folders.OldDir + "/", Folders.ResultDir + "/"};
    Hooks.ClearLog();
    Body(Hooks, Stats);
    return TRunResult::Finished;
  };
}

const TCalls Start = {"read folders", "forget report", "busy", "progress new|old|result",
                      "read choices"};
const TCalls ClearedLog = {"show folders new/|old/|result/", "remember new/|old/|result/",
                           "clear log"};
const TCalls End = {"progress ends", "keep report /cache/report.html",
                    "show folders new/|old/|result/", "flush log", "discard input"};

TCalls Concat(std::initializer_list<TCalls> Parts) {
  TCalls all;
  for (const TCalls& part : Parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(RunControllerTest, ARunThatFinishesGoesThroughTheWindowInOrder) {
  TFakeView view;
  view.Choices.Language = "German";
  std::string reportSeen;
  std::string languageSeen;
  RunButtonPressed(view, [&](TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats,
                             const TWindowChoices& Choices, const std::string& ReportPath) {
    reportSeen = ReportPath;
    languageSeen = Choices.Language;
    return ScriptedRun([](const TRunHooks& Hooks, TRunStats&) {
      Hooks.FileStarted("a.xml");
      Hooks.Log("a.xml \x01");
      Hooks.Log("Finish!");
    })(Folders, Hooks, Stats, Choices, ReportPath);
  });
  EXPECT_EQ(reportSeen, "/cache/report.html");
  EXPECT_EQ(languageSeen, "German");
  EXPECT_EQ(view.Calls, (Concat({Start,
                                 ClearedLog,
                                 {"file started", "log a.xml \\x01", "log Finish!"},
                                 End,
                                 {"busy ends"}})));
}

TEST(RunControllerTest, FilesThatFailedAreCountedInAWarningAfterTheRun) {
  TFakeView view;
  RunButtonPressed(view,
                   ScriptedRun([](const TRunHooks&, TRunStats& Stats) { Stats.Failures = 2; }));
  const std::string count = FailureCountSentence(2);
  EXPECT_EQ(view.Calls,
            (Concat({Start, ClearedLog, End, {"warning " + count + " / ", "busy ends"}})));
}

TEST(RunControllerTest, AFailureIsRaisedAfterTheReportIsKeptAndTheFoldersShown) {
  TFakeView view;
  const TWindowRunner failing = ScriptedRun([](const TRunHooks&, TRunStats& Stats) {
    // Counted before the failure, but the failure's own box tells of it.
    Stats.Failures = 1;
    throw std::runtime_error("disk full");
  });
  try {
    RunButtonPressed(view, failing);
    ADD_FAILURE() << "no failure raised";
  } catch (const std::runtime_error& Failure) {
    EXPECT_STREQ(Failure.what(), "disk full");
  }
  EXPECT_EQ(view.Calls, (Concat({Start, ClearedLog, End, {"busy ends"}})));
}

struct TBoxCase {
  const char* Name;
  void (*Show)(const TRunHooks& Hooks);
  const char* Box;
};

// Every box the run asks for comes after the log is shown and the input that waited is
// dropped; control bytes in its texts are shown as \xNN.
const TBoxCase BoxCases[] = {
    {"Message", [](const TRunHooks& Hooks) { Hooks.ShowMessage("placed\x02"); }, "box placed\\x02"},
    {"MissingNew",
     [](const TRunHooks& Hooks) { Hooks.ShowMissingFolder(TSourceFolder::New, "/m/new"); },
     "box Папка новой версии не найдена: /m/new"},
    {"MissingOld",
     [](const TRunHooks& Hooks) { Hooks.ShowMissingFolder(TSourceFolder::Old, "/m/old"); },
     "box Папка старой версии не найдена: /m/old"},
    {"Warning",
     [](const TRunHooks& Hooks) { Hooks.ShowWarning("Cannot create directory", "/r\x03"); },
     "warning Cannot create directory / /r\\x03"},
};

class RunControllerBoxTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(RunControllerBoxTest, DropsWaitingInputBeforeTheBox) {
  TFakeView view;
  const auto show = GetParam().Show;
  RunButtonPressed(view, ScriptedRun([show](const TRunHooks& Hooks, TRunStats&) { show(Hooks); }));
  EXPECT_EQ(view.Calls, (Concat({Start,
                                 ClearedLog,
                                 {"flush log", "discard input", GetParam().Box},
                                 End,
                                 {"busy ends"}})));
}

INSTANTIATE_TEST_SUITE_P(Boxes, RunControllerBoxTest, ::testing::ValuesIn(BoxCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// With the real run, which clears the log before it looks at the folders: a new folder that
// is not there is refused in the window's words.
TEST(RunControllerTest, TheRealRunRefusesAMissingNewFolderInTheWindowsWords) {
  TTempTree tree;
  TFakeView view;
  view.Folders = {tree.Path("absent"), tree.Path("old"), tree.Path("result")};
  view.Report.clear();
  RunButtonPressed(view);
  const auto box = std::find(view.Calls.begin(), view.Calls.end(),
                             "box Папка новой версии не найдена: " + tree.Path("absent"));
  ASSERT_NE(box, view.Calls.end());
  EXPECT_EQ(TCalls(box - 3, box), (TCalls{"clear log", "flush log", "discard input"}));
  EXPECT_EQ(*(box + 1), "log Finish!");
}

} // namespace

} // namespace tagcarry
