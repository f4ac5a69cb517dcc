#include "carryover/FolderWalk.h"

#include "carryover/FilePair.h"
#include "carryover/PairPipeline.h"
#include "carryover/RunFailure.h"
#include "carryover/RunState.h"
#include "carryover/TreeTraversal.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <deque>
#include <exception>
#include <functional>

namespace tagcarry {

namespace {

std::string WithSlash(std::string Folder) {
  if (Folder.empty() || !IsPathDelimiter(Folder.back()))
    Folder += PathDelimiter;
  return Folder;
}

// The part of a name from its last "." on; empty without a ".".
std::string Extension(const std::string& Name) {
  const auto dot = Name.rfind('.');
  return dot == std::string::npos ? std::string() : Name.substr(dot);
}

// A folder path as the log names it: without its trailing delimiter.
std::string FolderName(const std::string& Folder) {
  return Folder.size() > 1 && IsPathDelimiter(Folder.back()) ? Folder.substr(0, Folder.size() - 1)
                                                             : Folder;
}

// Only "nothing there" makes a counterpart missing; a path that cannot be looked at ends the
// run, naming it, rather than pass for missing and leave the file untranslated. Gives that
// failure, or nothing.
std::exception_ptr CounterpartFailure(const std::string& OldPath, const TProbe& Probe) {
  if (Probe.Failure.empty())
    return nullptr;
  return std::make_exception_ptr(ERunFileFailure(
      "Cannot open file \"" + OldPath + "\". " + Probe.Failure, OldPath, TFileAction::Reading));
}

// Mirrors the tree in the walk's order, while the file pairs are worked on ahead of it:
// every folder creation, copy, log line and result file happens on this thread, in the
// order a walk that did one thing after the other would do it, and nothing of a later
// entry happens after a pair that failed.
class TMirror : public TTreeVisitor {
public:
  TMirror(TRunState& Run, int Jobs) : Run(Run), Pairs(Jobs) {}

  void FolderMet(const std::string& Folder, const std::string& Name) override {
    const std::string rel = Run.RelativeFolder(Folder);
    InOrder([this, target = Run.ResultRoot + rel + Name, newFolder = Folder + Name,
             oldFolder = Run.OldRoot + rel + Name] {
      // The folder is made in a result folder already judged; before anything is written
      // into it, it is judged itself (it may have been there, leading elsewhere).
      if (Run.Options.DryRun)
        return;
      const TFolderCreation creation = CreateOneFolder(target);
      if (creation.Made == TFolderMade::Failed)
        Run.ReportFailure(TFileAction::Writing, target, creation.Failure);
      else
        Run.GuardResultFolder(target, newFolder, oldFolder);
    });
  }

  void FileMet(const std::string& Folder, const std::string& Name, bool ThroughLink) override {
    const std::string rel = Run.RelativeFolder(Folder);
    const bool xml = Extension(Name) == ".xml";
    const std::string oldPath = Run.OldRoot + rel + Name;
    const TProbe old = xml ? ProbePath(oldPath) : TProbe{};
    if (const std::exception_ptr failure = CounterpartFailure(oldPath, old)) {
      InOrder([this, path = Folder + Name, failure] {
        Run.ReportFileStarted(path);
        std::rethrow_exception(failure);
      });
      return;
    }
    if (xml && old.Kind == TFileKind::RegularFile) {
      QueuePair(PairJob(Run, Folder, Name, ThroughLink));
      return;
    }
    InOrder([this, xml, ThroughLink, path = Folder + Name, target = Run.ResultRoot + rel + Name] {
      Run.ReportFileStarted(path);
      if (xml) {
        Run.LogLine("В старой версии xml-файла " + path + " изменений не было!");
        Run.LogLine("");
      }
      Copy(path, target, ThroughLink);
    });
  }

  void ListingFailed(const std::string& Folder, const std::string& Reason) override {
    InOrder([this, folder = FolderName(Folder), Reason] {
      Run.ReportFailure(TFileAction::Reading, folder, Reason);
    });
  }

  // Does what is still waiting, in order.
  void Finish() {
    while (!Steps.empty())
      DoFront();
  }

private:
  // A step of the walk; one without an action stands for the next pair of the pipeline.
  using TStep = std::function<void()>;

  void InOrder(TStep Step) {
    if (Steps.empty()) {
      Step();
      return;
    }
    Steps.push_back(std::move(Step));
    DoWhatIsReady();
  }

  void QueuePair(TPairJob Job) {
    do
      DoWhatIsReady();
    while (!Pairs.AwaitRoom(Job.NewSize, Job.OldSize));
    PairPaths.push_back(Job.NewPath());
    Pairs.Queue(std::move(Job));
    Steps.emplace_back();
    DoWhatIsReady();
  }

  void DoWhatIsReady() {
    while (!Steps.empty() && (Steps.front() || Pairs.FrontDone()))
      DoFront();
  }

  void Copy(const std::string& Source, const std::string& Target, bool ThroughLink) {
    if (Run.Options.DryRun)
      return;
    const TCopyOutcome outcome = CopyFileNoReplace(Source, Target, ThroughLink);
    switch (outcome.Result) {
    case TCopyResult::Copied:
      ++Run.Stats.FilesCopied;
      break;
    case TCopyResult::TargetTaken:
      break;
    case TCopyResult::SourceFailed:
      Run.ReportFailure(TFileAction::Reading, Source, outcome.Failure);
      break;
    case TCopyResult::TargetFailed:
      Run.ReportFailure(TFileAction::Writing, Target, outcome.Failure);
      break;
    }
  }

  void DoFront() {
    TStep step = std::move(Steps.front());
    Steps.pop_front();
    if (step) {
      step();
      return;
    }
    // Told before the pair is taken: with one job, before its files are read.
    Run.ReportFileStarted(PairPaths.front());
    PairPaths.pop_front();
    TPairJob job;
    TPairOutcome outcome = Pairs.TakeFront(job);
    CommitPair(Run, job, std::move(outcome));
  }

  TRunState& Run;
  TPairPipeline Pairs;
  std::deque<TStep> Steps;
  std::deque<std::string> PairPaths; // the new files of the pairs queued, in order
};

class TCounter : public TTreeVisitor {
public:
  void FolderMet(const std::string&, const std::string&) override {}
  void FileMet(const std::string&, const std::string&, bool) override { ++Files; }
  void ListingFailed(const std::string&, const std::string&) override {}
  int Files = 0;
};

} // namespace

void WalkFolder(TRunState& Run, const std::string& Folder) {
  TMirror mirror(Run, Run.Jobs);
  Run.GuardResultFolder(Run.ResultRoot, Folder, Run.OldRoot);
  VisitTree(WithSlash(Folder), Run.ResultRoot, mirror);
  mirror.Finish();
}

int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder) {
  TCounter counter;
  VisitTree(WithSlash(Folder), ResultFolder, counter);
  return counter.Files;
}

} // namespace tagcarry
