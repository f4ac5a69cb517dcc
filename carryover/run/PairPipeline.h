#pragma once

// The run's one ordered queue: the walk's steps and its file pairs, done on the run's
// thread in the order they were queued, while worker threads work on the pairs ahead of
// them. A step or a pair's commit happens only after everything queued before it; a pair's
// work (TPairTask::Work) happens on a worker, which touches nothing the run shares.

#include "carryover/run/PairTask.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace tagcarry {

class TRunState;

class TPairPipeline {
public:
  // Jobs worker threads (at least one), each with its own old-text table; one job is one
  // worker. Budget bounds the new-file bytes of the pairs queued and not yet committed.
  // Slack is the memory pairs in flight may take beyond three times the largest pair queued
  // so far. Pairs are committed into Run.
  TPairPipeline(TRunState& Run, int Jobs, std::int64_t Budget = DefaultBudget,
                std::int64_t Slack = DefaultSlack);
  TPairPipeline(const TPairPipeline&) = delete;
  TPairPipeline& operator=(const TPairPipeline&) = delete;
  // What is still queued is dropped: pairs not started are never worked on, pairs in
  // progress are waited for.
  ~TPairPipeline();

  // Does Step once everything queued before it is done: at once when nothing is queued.
  void Step(std::function<void()> Step);
  // Queues the pair once there is room for it (see AwaitRoom), doing meanwhile, in order,
  // what is ready.
  void Pair(TPairTask Task);
  // Does everything still queued, in order, waiting for the pairs' work.
  void Finish();

  // Waits until a pair of these file sizes may be queued (true) or the oldest pair queued
  // is done (false: committing it may make room). A pair may be queued while fewer than
  // Jobs + 1 queued pairs are unfinished (one waiting beside those being worked on), its
  // new-file size fits the budget beside all queued pairs, finished ones included, and the
  // memory the queued pairs would hold with it stays within three times the largest pair
  // queued so far plus the slack. Any pair fits a queue without pairs.
  bool AwaitRoom(std::int64_t NewSize, std::int64_t OldSize = 0);

  // The number of jobs a run uses when none is asked for: the machine's hardware threads.
  static int DefaultJobs();
  static constexpr std::int64_t DefaultBudget = std::int64_t{256} << 20;
  static constexpr std::int64_t DefaultSlack = std::int64_t{8} << 20;
  // What a pair holds while it is worked on, in percent of its two files' bytes: the old
  // document until its table is built, then the table, the new document and its result
  // (measured on generated trees: peak of a one-job run less the program's own).
  static constexpr std::int64_t WorkingPercent = 260;

private:
  // A pair in the queue; Started and Done change with Lock held.
  struct TPending {
    TPairTask Task;
    bool Started = false;
    bool Done = false;
  };
  // An entry of the queue: a step of the walk, or a pair.
  using TEntry = std::variant<std::function<void()>, TPending>;

  void DoWhatIsReady();
  void DoFront();
  bool FrontReady() const; // with Lock held
  void Work();
  TPending* NextToStart();                                        // with Lock held
  bool RoomFor(std::int64_t NewSize, std::int64_t OldSize) const; // with Lock held
  bool MemoryFor(std::int64_t PairSize) const;                    // with Lock held
  void Finished(TPending& Pair);                                  // with Lock held

  TRunState& Run;
  const int Jobs;
  const std::int64_t Budget;
  const std::int64_t Slack;
  // Changed with Lock held: the pairs queued and those of them unfinished; their new-file
  // bytes; the memory the unfinished ones are reckoned to hold; the results waiting to be
  // committed; the largest pair.
  int Pairs = 0;
  int Unfinished = 0;
  std::int64_t Booked = 0;
  std::int64_t Working = 0;
  std::int64_t Waiting = 0;
  std::int64_t Largest = 0;
  // Pushed and popped by the run's thread only; the workers look into it for pairs to start.
  // A deque keeps an entry in place while others come and go, so a worker holds its pair
  // without the lock.
  std::deque<TEntry> Queue;

  mutable std::mutex Lock;
  std::condition_variable WorkQueued;
  std::condition_variable WorkDone;
  bool Stopping = false;
  std::vector<std::thread> Workers;
};

} // namespace tagcarry
