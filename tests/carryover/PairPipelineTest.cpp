#include "carryover/PairPipeline.h"
#include "support/CarryOverFixture.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

class PairPipelineTest : public TCarryOverFixture {
protected:
  // A pair whose old file gives Count entries, booked at NewSize bytes.
  TPairJob Job(int Count, std::int64_t NewSize) {
    const std::string name = "p" + std::to_string(Count) + ".xml";
    std::vector<TRecord> records;
    for (int i = 0; i < Count; ++i)
      records.emplace_back("k" + std::to_string(i), "old");
    Tree.Write("new/" + name, RecordsXml(records));
    Tree.Write("old/" + name, RecordsXml(records));
    TPairJob job;
    job.NewFolder = OpenFolder(NewDir());
    job.OldFolder = OpenFolder(OldDir());
    job.BareName = name;
    job.ResultPath = ResultDir() + name;
    job.NewSize = NewSize;
    return job;
  }
};

} // namespace

TEST_F(PairPipelineTest, HandsOutcomesBackInQueueOrder) {
  TPairPipeline pipeline(3);
  const std::vector<int> counts = {400, 1, 200, 2, 3};
  for (int count : counts) // queued without waiting for room: only the order is looked at
    pipeline.Queue(Job(count, 1));
  for (int count : counts) {
    TPairJob job;
    const TPairOutcome outcome = pipeline.TakeFront(job);
    EXPECT_EQ(job.BareName, "p" + std::to_string(count) + ".xml");
    EXPECT_EQ(outcome.OldCount, count);
    EXPECT_FALSE(outcome.ReadFailure);
  }
}

TEST_F(PairPipelineTest, APairBeyondTheBudgetWaitsForAnEmptyQueue) {
  TPairPipeline pipeline(2, 100);
  ASSERT_TRUE(pipeline.AwaitRoom(60));
  pipeline.Queue(Job(5, 60));
  EXPECT_FALSE(pipeline.AwaitRoom(60)); // the first pair done, its result still waiting
  EXPECT_TRUE(pipeline.AwaitRoom(40));
  TPairJob job;
  pipeline.TakeFront(job);
  EXPECT_TRUE(pipeline.AwaitRoom(500));
}

// A pair as large as the largest runs alone: beside it, even its result waiting to be taken
// leaves no room within three times its size (no slack here, so the sizes alone decide).
// Pairs a tenth of its size run side by side.
TEST_F(PairPipelineTest, PairsInFlightStayWithinThreeTimesTheLargest) {
  static_assert(TPairPipeline::WorkingPercent > 200);
  TPairPipeline pipeline(3, TPairPipeline::DefaultBudget, 0);
  pipeline.Queue(Job(5, 1000));
  EXPECT_FALSE(pipeline.AwaitRoom(1000));
  TPairJob job;
  pipeline.TakeFront(job);
  for (int count = 6; count < 9; ++count) {
    ASSERT_TRUE(pipeline.AwaitRoom(100));
    pipeline.Queue(Job(count, 100));
  }
}

} // namespace tagcarry
