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
  // bounds the new-file bytes of the pairs queued and not yet taken.
  explicit TPairPipeline(int Jobs, std::int64_t Budget = DefaultBudget);
  TPairPipeline(const TPairPipeline&) = delete;
  TPairPipeline& operator=(const TPairPipeline&) = delete;
  // Pairs not started are dropped; pairs in progress are waited for.
  ~TPairPipeline();

  // Waits until a pair of this new-file size may be queued (true) or the oldest pair queued
  // is done (false: taking it may make room). A pair may be queued while fewer than Jobs + 1
  // queued pairs are unfinished (one waiting beside those being worked on) and its size fits
  // the budget beside all queued pairs, finished ones included; a pair larger than the
  // budget fits only an empty queue.
  bool AwaitRoom(std::int64_t NewSize);
  void Queue(TPairJob Job);

  // True when the oldest pair queued can be taken without waiting for its work.
  bool FrontDone() const;
  // Waits for the oldest pair queued and hands it over.
  TPairOutcome TakeFront(TPairJob& Job);

  // The number of jobs a run uses when none is asked for: the machine's hardware threads.
  static int DefaultJobs();
  static constexpr std::int64_t DefaultBudget = std::int64_t{256} << 20;

private:
  struct TSlot {
    TPairJob Job;
    TPairOutcome Outcome;
    bool Started = false;
    bool Done = false;
  };

  void Work();
  std::shared_ptr<TSlot> NextToStart();
  bool RoomFor(std::int64_t NewSize) const; // with Lock held

  const int Jobs;
  const std::int64_t Budget;
  std::int64_t Booked = 0; // new-file bytes of the pairs queued, changed with Lock held
  std::deque<std::shared_ptr<TSlot>> Queued;
  std::unique_ptr<TOldTable> OwnTable; // the table of the one-job run

  mutable std::mutex Lock;
  std::condition_variable WorkQueued;
  std::condition_variable WorkDone;
  bool Stopping = false;
  std::vector<std::thread> Workers;
};

} // namespace tagcarry
