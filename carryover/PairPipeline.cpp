#include "carryover/PairPipeline.h"

#include "carryover/OldTable.h"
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

TPairPipeline::TPairPipeline(int Jobs, std::int64_t Budget, std::int64_t Slack)
    : Jobs(std::max(Jobs, 1)), Budget(Budget), Slack(Slack) {
  // Creating a document installs the escaping hooks; done here, before any worker starts,
  // the workers' documents find them installed and leave them as they are.
  { const TXmlDocument installsTheHooks; }
  if (this->Jobs == 1) {
    OwnTable = std::make_unique<TOldTable>();
    return;
  }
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

bool TPairPipeline::RoomFor(std::int64_t NewSize, std::int64_t OldSize) const {
  if (Queued.empty())
    return true;
  const auto unfinished = std::count_if(
      Queued.begin(), Queued.end(), [](const std::shared_ptr<TSlot>& slot) { return !slot->Done; });
  return unfinished < (Jobs == 1 ? 1 : Jobs + 1) && Booked + NewSize <= Budget &&
         MemoryFor(NewSize + OldSize);
}

// Keeps a run within three times its largest pair: pairs much smaller than the largest run
// side by side, pairs as large as it run side by side only while the documents of all of
// them fit.
bool TPairPipeline::MemoryFor(std::int64_t PairSize) const {
  const std::int64_t limit = 3 * std::max(Largest, PairSize) + Slack;
  return Working + Waiting + WorkingMemory(PairSize) <= limit;
}

bool TPairPipeline::AwaitRoom(std::int64_t NewSize, std::int64_t OldSize) {
  std::unique_lock<std::mutex> hold(Lock);
  if (Jobs == 1) // nothing is worked on before it is taken
    return RoomFor(NewSize, OldSize);
  WorkDone.wait(hold, [&] { return RoomFor(NewSize, OldSize) || Queued.front()->Done; });
  return RoomFor(NewSize, OldSize);
}

void TPairPipeline::Queue(TPairJob Job) {
  auto slot = std::make_shared<TSlot>();
  slot->Job = std::move(Job);
  {
    const std::lock_guard<std::mutex> hold(Lock);
    Booked += slot->Job.NewSize;
    Working += WorkingMemory(PairSize(slot->Job));
    Largest = std::max(Largest, PairSize(slot->Job));
    Queued.push_back(std::move(slot));
  }
  WorkQueued.notify_one();
}

bool TPairPipeline::FrontDone() const {
  const std::lock_guard<std::mutex> hold(Lock);
  return !Queued.empty() && (Jobs == 1 || Queued.front()->Done);
}

TPairOutcome TPairPipeline::TakeFront(TPairJob& Job) {
  std::shared_ptr<TSlot> slot;
  {
    std::unique_lock<std::mutex> hold(Lock);
    WorkDone.wait(hold, [this] { return Jobs == 1 || Queued.front()->Done; });
    slot = std::move(Queued.front());
    Queued.pop_front();
    Booked -= slot->Job.NewSize;
    if (!slot->Done) // the one-job run: its pair is worked on now, by this thread
      Finished(*slot);
    Waiting -= slot->Job.NewSize;
  }
  Job = std::move(slot->Job);
  if (Jobs == 1)
    return WorkOnPair(Job, *OwnTable);
  return std::move(slot->Outcome);
}

// The pair's documents are gone; its result, about the new file's size, waits to be taken.
void TPairPipeline::Finished(TSlot& Slot) {
  Slot.Done = true;
  Working -= WorkingMemory(PairSize(Slot.Job));
  Waiting += Slot.Job.NewSize;
}

std::shared_ptr<TPairPipeline::TSlot> TPairPipeline::NextToStart() {
  const auto it = std::find_if(Queued.begin(), Queued.end(),
                               [](const std::shared_ptr<TSlot>& slot) { return !slot->Started; });
  return it == Queued.end() ? nullptr : *it;
}

void TPairPipeline::Work() {
  TOldTable table; // this thread's, reused by the pairs it works on one after the other
  std::unique_lock<std::mutex> hold(Lock);
  for (;;) {
    std::shared_ptr<TSlot> slot;
    WorkQueued.wait(hold, [&] { return Stopping || (slot = NextToStart()); });
    if (Stopping)
      return;
    slot->Started = true;
    hold.unlock();
    TPairOutcome outcome;
    try {
      outcome = WorkOnPair(slot->Job, table);
    } catch (...) {
      outcome.ReadFailure = std::current_exception();
    }
    hold.lock();
    slot->Outcome = std::move(outcome);
    Finished(*slot);
    WorkDone.notify_all();
  }
}

} // namespace tagcarry
