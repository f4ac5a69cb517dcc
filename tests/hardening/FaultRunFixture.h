#pragma once

// A scratch tree with new, old and result folders, and runs of tagcarry on it in a child
// process. Every run checks that the new-version and old-version trees are byte for byte
// what they were before it.

#include "HardeningSupport.h"

#include <gtest/gtest.h>

namespace tagcarry {

class TFaultRun : public ::testing::Test {
protected:
  std::string NewPath(const std::string& Relative) const { return Scratch.Path("new/" + Relative); }
  std::string OldPath(const std::string& Relative) const { return Scratch.Path("old/" + Relative); }
  std::string ResultPath(const std::string& Relative) const {
    return Scratch.Path("result/" + Relative);
  }

  // tagcarry NEW OLD RESULT, with Setup run in the child first.
  TChildOutcome Run(const std::function<void()>& Setup = {},
                    std::chrono::seconds Limit = std::chrono::seconds(60)) {
    Scratch.Folder("new");
    Scratch.Folder("old");
    const TTreeHashes newBefore = HashTree(Scratch.Path("new"));
    const TTreeHashes oldBefore = HashTree(Scratch.Path("old"));
    TChildOutcome outcome = RunTagcarry(
        {Scratch.Path("new"), Scratch.Path("old"), Scratch.Path("result")}, Setup, Limit);
    EXPECT_FALSE(outcome.TimedOut) << "the run hung";
    EXPECT_EQ(HashTree(Scratch.Path("new")), newBefore) << "the new version was changed";
    EXPECT_EQ(HashTree(Scratch.Path("old")), oldBefore) << "the old version was changed";
    return outcome;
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

  static bool LogHas(const TChildOutcome& Outcome, const std::string& Line) {
    for (const std::string& l : Outcome.OutLines())
      if (l == Line)
        return true;
    return false;
  }

  TScratch Scratch;
};

} // namespace tagcarry
