#pragma once

// A scratch tree with new, old and result folders, and runs of tagcarry on it in a child
// process. Every run checks that the new-version and old-version trees are byte for byte
// what they were before it.

#include "HardeningSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace tagcarry {

class TFaultRun : public ::testing::Test {
protected:
  std::string NewPath(const std::string& Relative) const { return Scratch.Path("new/" + Relative); }
  std::string OldPath(const std::string& Relative) const { return Scratch.Path("old/" + Relative); }
  std::string ResultPath(const std::string& Relative) const {
    return Scratch.Path("result/" + Relative);
  }

  // tagcarry NEW OLD RESULT, with Setup run in the child first: once with one job and, on
  // the result folder as it was before, again with several. Both runs must give the same
  // exit, output and result tree; the second one's outcome is returned.
  TChildOutcome Run(const std::function<void()>& Setup = {},
                    std::chrono::seconds Limit = std::chrono::seconds(60)) {
    return RunOn({Scratch.Path("new"), Scratch.Path("old"), Scratch.Path("result")}, Setup, Limit);
  }

  // The same with these three folders (NEW OLD RESULT); the scratch new and old trees are
  // snapshotted around it whatever the folders.
  TChildOutcome RunOn(const std::vector<std::string>& Folders,
                      const std::function<void()>& Setup = {},
                      std::chrono::seconds Limit = std::chrono::seconds(60)) {
    Scratch.Folder("new");
    Scratch.Folder("old");
    const TTreeSnapshot newBefore = Snapshot(Scratch.Path("new"));
    const TTreeSnapshot oldBefore = Snapshot(Scratch.Path("old"));
    const std::string result = Folders[2];
    const std::string saved = Scratch.Path("result-before-the-run");
    CopyTree(result, saved);
    const TChildOutcome one = RunWithJobs("1", Folders, Setup, Limit);
    const TTreeSnapshot oneResult = Snapshot(result);
    CopyTree(saved, result);
    const TChildOutcome several = RunWithJobs("4", Folders, Setup, Limit);
    std::filesystem::remove_all(saved);
    EXPECT_EQ(several.ExitStatus, one.ExitStatus);
    EXPECT_EQ(several.Signal, one.Signal);
    EXPECT_EQ(several.Out, one.Out);
    EXPECT_EQ(WithoutTime(several.Err), WithoutTime(one.Err));
    EXPECT_EQ(Snapshot(result), oneResult) << "the result differs between one job and several";
    EXPECT_EQ(Snapshot(Scratch.Path("new")), newBefore) << "the new version was changed";
    EXPECT_EQ(Snapshot(Scratch.Path("old")), oldBefore) << "the old version was changed";
    return several;
  }

  // A run that ended normally: exit status 0 and "Finish!" last in the log.
  static void ExpectFinished(const TChildOutcome& Outcome) {
    EXPECT_EQ(Outcome.ExitStatus, 0) << Outcome.Err;
    ASSERT_FALSE(Outcome.OutLines().empty());
    EXPECT_EQ(Outcome.OutLines().back(), "Finish!");
  }

  // A run that a failure ended: exit status 1, no "Finish!", the log ending with LastLog,
  // and standard error naming the file and then giving the failure's message.
  static void ExpectFailed(const TChildOutcome& Outcome, const std::string& LastLog,
                           const std::string& Doing, const std::string& Path,
                           const std::string& Message) {
    EXPECT_EQ(Outcome.ExitStatus, 1) << Outcome.Err;
    const std::vector<std::string> log = Outcome.OutLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), LastLog);
    for (const std::string& line : log) {
      EXPECT_EQ(line.find(Path + "  .....ok"), std::string::npos) << "reported as done: " << line;
      EXPECT_NE(line, "Finish!");
    }
    EXPECT_EQ(Outcome.Err, "tagcarry: the run stopped while " + Doing + " " + Path +
                               "\ntagcarry: " + Message + "\n");
  }

  // A run that went to its end but could not write or read some files or folders: each
  // has its line in the log, "Finish!" is logged, standard error ends with the summary and
  // the count, and the exit status is 1.
  static void ExpectFinishedWithFailures(const TChildOutcome& Outcome,
                                         const std::vector<std::string>& FailureLines) {
    EXPECT_EQ(Outcome.ExitStatus, 1) << Outcome.Err;
    ASSERT_FALSE(Outcome.OutLines().empty());
    EXPECT_EQ(Outcome.OutLines().back(), "Finish!");
    for (const std::string& line : FailureLines)
      EXPECT_TRUE(LogHas(Outcome, line)) << "not logged: " << line << "\nlog:\n" << Outcome.Out;
    EXPECT_EQ(Outcome.LastErrLine(), "tagcarry: " + std::to_string(FailureLines.size()) +
                                         " files or folders could not be written or read; see "
                                         "the log");
    EXPECT_EQ(Outcome.Err.rfind("tagcarry: XML files merged: ", 0), 0u) << Outcome.Err;
  }

  static bool LogHas(const TChildOutcome& Outcome, const std::string& Line) {
    for (const std::string& l : Outcome.OutLines())
      if (l == Line)
        return true;
    return false;
  }

  TTempTree Scratch;

private:
  TChildOutcome RunWithJobs(const std::string& Jobs, const std::vector<std::string>& Folders,
                            const std::function<void()>& Setup, std::chrono::seconds Limit) {
    std::vector<std::string> args = {"-j", Jobs};
    args.insert(args.end(), Folders.begin(), Folders.end());
    TChildOutcome outcome = RunTagcarry(args, Setup, Limit);
    EXPECT_FALSE(outcome.TimedOut) << "the run hung with " << Jobs << " jobs";
    return outcome;
  }

  // Replaces To with a copy of From, links, pipes and modes as they are; without From, only
  // removes To.
  static void CopyTree(const std::string& From, const std::string& To) {
    std::filesystem::remove_all(To);
    if (std::filesystem::exists(std::filesystem::symlink_status(From))) {
      ASSERT_EQ(std::system(("cp -a '" + From + "' '" + To + "'").c_str()), 0);
    }
  }

  // The summary line's time differs from run to run.
  static std::string WithoutTime(const std::string& Err) {
    return std::regex_replace(Err, std::regex("time: [0-9.]+ s"), "time: s");
  }
};

} // namespace tagcarry
