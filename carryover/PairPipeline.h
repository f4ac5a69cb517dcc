#pragma once

// Works on file pairs side by side and hands their outcomes back in the order the pairs
// were queued. Worker threads read, merge and write into memory (WorkOnPair); everything
// the run does with an outcome stays with the thread that takes it.

#include "carryover/PairWork.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tagcarry {

class TOldTable;

class TPairPipeline {
public:
  // Jobs worker threads, each with its own old-text table. With one job there are no
  // threads: a pair is worked on by the thread that takes it, when it takes it. Budget
  // bounds the new-file bytes of the pairs queued and not yet taken. Slack is the memory
  // pairs in flight may take beyond three times the largest pair queued so far.
  explicit TPairPipeline(int Jobs, std::int64_t Budget = DefaultBudget,
                         std::int64_t Slack = DefaultSlack);
  TPairPipeline(const TPairPipeline&) = delete;
  TPairPipeline& operator=(const TPairPipeline&) = delete;
  // Pairs not started are dropped; pairs in progress are waited for.
  ~TPairPipeline();

  // Waits until a pair of these file sizes may be queued (true) or the oldest pair queued
  // is done (false: taking it may make room). A pair may be queued while fewer than Jobs + 1
  // queued pairs are unfinished (one waiting beside those being worked on), its new-file
  // size fits the budget beside all queued pairs, finished ones included, and the memory
  // the queued pairs would hold with it stays within three times the largest pair queued
  // so far plus the slack. Any pair fits an empty queue.
  bool AwaitRoom(std::int64_t NewSize, std::int64_t OldSize = 0);
  void Queue(TPairJob Job);

  // True when the oldest pair queued can be taken without waiting for its work.
  bool FrontDone() const;
  // Waits for the oldest pair queued and hands it over.
  TPairOutcome TakeFront(TPairJob& Job);

  // The number of jobs a run uses when none is asked for: the machine's hardware threads.
  static int DefaultJobs();
  static constexpr std::int64_t DefaultBudget = std::int64_t{256} << 20;
  static constexpr std::int64_t DefaultSlack = std::int64_t{8} << 20;
  // What a pair holds while it is worked on, in percent of its two files' bytes: the old
  // document until its table is built, then the table, the new document and its result
  // (measured on generated trees: peak of a one-job run less the program's own).
  static constexpr std::int64_t WorkingPercent = 260;

private:
  struct TSlot {
    TPairJob Job;
    TPairOutcome Outcome;
    bool Started = false;
    bool Done = false;
  };

  void Work();
  std::shared_ptr<TSlot> NextToStart();
  bool RoomFor(std::int64_t NewSize, std::int64_t OldSize) const; // with Lock held
  bool MemoryFor(std::int64_t PairSize) const;                    // with Lock held
  void Finished(TSlot& Slot);                                     // with Lock held

  const int Jobs;
  const std::int64_t Budget;
  const std::int64_t Slack;
  // Changed with Lock held: the new-file bytes of the pairs queued; the memory the
  // unfinished ones are reckoned to hold; the results waiting to be taken; the largest pair.
  std::int64_t Booked = 0;
  std::int64_t Working = 0;
  std::int64_t Waiting = 0;
  std::int64_t Largest = 0;
  std::deque<std::shared_ptr<TSlot>> Queued;
  std::unique_ptr<TOldTable> OwnTable; // the table of the one-job run

  mutable std::mutex Lock;
  std::condition_variable WorkQueued;
  std::condition_variable WorkDone;
  bool Stopping = false;
  std::vector<std::thread> Workers;
};

} // namespace tagcarry
