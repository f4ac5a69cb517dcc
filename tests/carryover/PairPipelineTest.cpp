#include "carryover/run/PairPipeline.h"
#include "support/CarryOverFixture.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

class PairPipelineTest : public TCarryOverFixture {
protected:
  void SetUp() override { Tree.Folder("result"); }

  // A pair whose old file gives Count entries, booked at NewSize bytes (and no old bytes).
  TPairTask Task(int Count, std::int64_t NewSize) {
    const std::string name = "p" + std::to_string(Count) + ".xml";
    std::vector<TRecord> records;
    for (int i = 0; i < Count; ++i)
      records.emplace_back("k" + std::to_string(i), "old");
    Tree.Write("new/" + name, RecordsXml(records));
    Tree.Write("old/" + name, RecordsXml(records));
    const auto result = std::make_shared<TResultFolder>();
    result->Path = ResultDir();
    result->Folder = OpenFolder(ResultDir());
    TPairTask task =
        TPairTask::Prepare(RunState(), OpenFolder(NewDir()), OpenFolder(OldDir()), result, name);
    task.Job.NewSize = NewSize;
    task.Job.OldSize = 0;
    return task;
  }

  // The log's lines that tell a pair's old count, and those of the steps.
  std::vector<std::string> CountsAndSteps() const {
    std::vector<std::string> lines;
    for (const std::string& line : Log)
      if (line.rfind("В старой версии: ", 0) == 0 || line.rfind("step ", 0) == 0)
        lines.push_back(line);
    return lines;
  }
};

} // namespace

// Pairs of very different sizes finish out of order; they and the steps between them are
// committed in the order queued, with one worker as with several.
TEST_F(PairPipelineTest, CommitsPairsAndStepsInQueueOrder) {
  const std::vector<int> counts = {400, 1, 200, 2, 3};
  std::vector<std::string> expected;
  for (int count : counts)
    expected.insert(expected.end(), {"В старой версии: p" + std::to_string(count) +
                                         ".xml найдено " + std::to_string(count) + " тегов",
                                     "step " + std::to_string(count)});
  for (int jobs : {1, 3}) {
    Log.clear();
    Stats = {};
    {
      TPairPipeline pipeline(RunState(), jobs);
      for (int count : counts) {
        pipeline.Pair(Task(count, 1));
        pipeline.Step([this, count] { Log.push_back("step " + std::to_string(count)); });
      }
      pipeline.Finish();
    }
    EXPECT_EQ(CountsAndSteps(), expected) << jobs << " jobs";
    EXPECT_EQ(Stats.FilesMerged, static_cast<int>(counts.size()));
  }
}

TEST_F(PairPipelineTest, APairBeyondTheBudgetWaitsForAnEmptyQueue) {
  TPairPipeline pipeline(RunState(), 2, 100);
  ASSERT_TRUE(pipeline.AwaitRoom(60));
  pipeline.Pair(Task(5, 60));
  EXPECT_FALSE(pipeline.AwaitRoom(60)); // the first pair done, its result still waiting
  EXPECT_TRUE(pipeline.AwaitRoom(40));
  pipeline.Finish();
  EXPECT_TRUE(pipeline.AwaitRoom(500));
}

// A pair as large as the largest runs alone: beside it, even its result waiting to be
// committed leaves no room within three times its size (no slack here, so the sizes alone
// decide). Pairs a tenth of its size run side by side.
TEST_F(PairPipelineTest, PairsInFlightStayWithinThreeTimesTheLargest) {
  static_assert(TPairPipeline::WorkingPercent > 200);
  TPairPipeline pipeline(RunState(), 3, TPairPipeline::DefaultBudget, 0);
  pipeline.Pair(Task(5, 1000));
  EXPECT_FALSE(pipeline.AwaitRoom(1000));
  pipeline.Finish();
  for (int count = 6; count < 9; ++count) {
    ASSERT_TRUE(pipeline.AwaitRoom(100));
    pipeline.Pair(Task(count, 100));
  }
}

} // namespace tagcarry
