#include "carryover/run/PairPipeline.h"

#include "carryover/carry/OldTable.h"
#include "carryover/run/RunState.h"
#include "xml/XmlDocument.h"

#include <algorithm>

namespace tagcarry {

namespace {

std::int64_t PairSize(const TPairJob& Job) {
  return Job.NewSize + Job.OldSize;
}

std::int64_t WorkingMemory(std::int64_t PairSize) {
  return PairSize * TPairPipeline::WorkingPercent / 100;
}

} // namespace

TPairPipeline::TPairPipeline(TRunState& Run, int Jobs, std::int64_t Budget, std::int64_t Slack)
    : Run(Run), Jobs(std::max(Jobs, 1)), Budget(Budget), Slack(Slack) {
  // Creating a document installs the escaping hooks; done here, before any worker starts,
  // the workers' documents find them installed and leave them as they are.
  { const TXmlDocument installsTheHooks; }
  for (int i = 0; i < this->Jobs; ++i)
    Workers.emplace_back([this] { Work(); });
}

TPairPipeline::~TPairPipeline() {
  {
    const std::lock_guard<std::mutex> hold(Lock);
    Stopping = true;
  }
  WorkQueued.notify_all();
  for (std::thread& worker : Workers)
    worker.join();
}

int TPairPipeline::DefaultJobs() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void TPairPipeline::Step(std::function<void()> Step) {
  bool waits = false;
  {
    const std::lock_guard<std::mutex> hold(Lock);
    waits = !Queue.empty();
    if (waits)
      Queue.emplace_back(std::move(Step));
  }
  if (!waits) {
    Step();
    return;
  }
  DoWhatIsReady();
}

void TPairPipeline::Pair(TPairTask Task) {
  do
    DoWhatIsReady();
  while (!AwaitRoom(Task.Job.NewSize, Task.Job.OldSize));
  {
    const std::lock_guard<std::mutex> hold(Lock);
    ++Pairs;
    ++Unfinished;
    Booked += Task.Job.NewSize;
    Working += WorkingMemory(PairSize(Task.Job));
    Largest = std::max(Largest, PairSize(Task.Job));
    Queue.emplace_back(TPending{std::move(Task)});
  }
  WorkQueued.notify_one();
}

void TPairPipeline::Finish() {
  for (;;) {
    {
      const std::lock_guard<std::mutex> hold(Lock);
      if (Queue.empty())
        return;
    }
    DoFront();
  }
}

void TPairPipeline::DoWhatIsReady() {
  for (;;) {
    {
      const std::lock_guard<std::mutex> hold(Lock);
      if (!FrontReady())
        return;
    }
    DoFront();
  }
}

bool TPairPipeline::FrontReady() const {
  if (Queue.empty())
    return false;
  const auto* pair = std::get_if<TPending>(&Queue.front());
  return !pair || pair->Done;
}

void TPairPipeline::DoFront() {
  std::unique_lock<std::mutex> hold(Lock);
  if (auto* step = std::get_if<std::function<void()>>(&Queue.front())) {
    const std::function<void()> action = std::move(*step);
    Queue.pop_front();
    hold.unlock();
    action();
    return;
  }
  TPending& front = std::get<TPending>(Queue.front());
  hold.unlock();
  // Told before waiting for the pair's work: a long wait shows the file it is for.
  Run.ReportFileStarted(front.Task.Job.NewPath());
  hold.lock();
  WorkDone.wait(hold, [&] { return front.Done; });
  TPairTask task = std::move(front.Task);
  Queue.pop_front();
  --Pairs;
  Booked -= task.Job.NewSize;
  Waiting -= task.Job.NewSize;
  hold.unlock();
  task.Commit(Run);
}

bool TPairPipeline::AwaitRoom(std::int64_t NewSize, std::int64_t OldSize) {
  std::unique_lock<std::mutex> hold(Lock);
  WorkDone.wait(hold, [&] { return RoomFor(NewSize, OldSize) || FrontReady(); });
  return RoomFor(NewSize, OldSize);
}

bool TPairPipeline::RoomFor(std::int64_t NewSize, std::int64_t OldSize) const {
  if (Pairs == 0)
    return true;
  return Unfinished < Jobs + 1 && Booked + NewSize <= Budget && MemoryFor(NewSize + OldSize);
}

// Keeps a run within three times its largest pair: pairs much smaller than the largest run
// side by side, pairs as large as it run side by side only while the documents of all of
// them fit.
bool TPairPipeline::MemoryFor(std::int64_t PairSize) const {
  const std::int64_t limit = 3 * std::max(Largest, PairSize) + Slack;
  return Working + Waiting + WorkingMemory(PairSize) <= limit;
}

// The pair's documents are gone; its result, about the new file's size, waits to be
// committed.
void TPairPipeline::Finished(TPending& Pair) {
  Pair.Done = true;
  --Unfinished;
  Working -= WorkingMemory(PairSize(Pair.Task.Job));
  Waiting += Pair.Task.Job.NewSize;
}

TPairPipeline::TPending* TPairPipeline::NextToStart() {
  for (TEntry& entry : Queue)
    if (auto* pair = std::get_if<TPending>(&entry); pair && !pair->Started)
      return pair;
  return nullptr;
}

void TPairPipeline::Work() {
  TOldTable table; // this thread's, reused by the pairs it works on one after the other
  std::unique_lock<std::mutex> hold(Lock);
  for (;;) {
    TPending* pair = nullptr;
    WorkQueued.wait(hold, [&] { return Stopping || (pair = NextToStart()); });
    if (Stopping)
      return;
    pair->Started = true;
    hold.unlock();
    pair->Task.Work(table);
    hold.lock();
    Finished(*pair);
    WorkDone.notify_all();
  }
}

} // namespace tagcarry
