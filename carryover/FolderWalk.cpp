#include "carryover/FolderWalk.h"

#include "carryover/FilePair.h"
#include "carryover/PairPipeline.h"
#include "carryover/RunState.h"
#include "carryover/TreeTraversal.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <deque>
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

// The result folder is never walked, even where a link in the new version leads into it.
std::string Excluded(const std::string& ResultFolder) {
  return ResultFolder.empty() ? std::string() : ResolvedPath(ResultFolder).value_or("");
}

// Mirrors the tree in the walk's order, while the file pairs are worked on ahead of it:
// every folder creation, copy, log line and result file happens on this thread, in the
// order a walk that did one thing after the other would do it, and nothing of a later
// entry happens after a pair that failed.
class TMirror : public TTreeVisitor {
public:
  TMirror(TRunState& Run, int Jobs) : Run(Run), Pairs(Jobs) {}

  void FolderMet(const std::string& Folder, const std::string& Name) override {
    InOrder([this, target = Run.ResultRoot + Run.RelativeFolder(Folder) + Name] {
      Run.GuardResultTarget(target);
      CreateOneFolder(target);
    });
  }

  void FileMet(const std::string& Folder, const std::string& Name) override {
    const std::string rel = Run.RelativeFolder(Folder);
    const bool xml = Extension(Name) == ".xml";
    if (xml && IsExistingFile(Run.OldRoot + rel + Name)) {
      QueuePair(PairJob(Run, Folder, Name));
      return;
    }
    InOrder([this, xml, path = Folder + Name, target = Run.ResultRoot + rel + Name] {
      Run.ReportFileStarted(path);
      if (xml) {
        Run.LogLine("В старой версии xml-файла " + path + " изменений не было!");
        Run.LogLine("");
      }
      if (CopyFileNoReplace(path, target).Result == TCopyResult::Copied)
        ++Run.Stats.FilesCopied;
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
    while (!Pairs.AwaitRoom(Job.NewSize));
    Pairs.Queue(std::move(Job));
    Steps.emplace_back();
    DoWhatIsReady();
  }

  void DoWhatIsReady() {
    while (!Steps.empty() && (Steps.front() || Pairs.FrontDone()))
      DoFront();
  }

  void DoFront() {
    TStep step = std::move(Steps.front());
    Steps.pop_front();
    if (step) {
      step();
      return;
    }
    TPairJob job;
    TPairOutcome outcome = Pairs.TakeFront(job);
    Run.ReportFileStarted(job.NewPath());
    CommitPair(Run, job, std::move(outcome));
  }

  TRunState& Run;
  TPairPipeline Pairs;
  std::deque<TStep> Steps;
};

class TCounter : public TTreeVisitor {
public:
  void FolderMet(const std::string&, const std::string&) override {}
  void FileMet(const std::string&, const std::string&) override { ++Files; }
  int Files = 0;
};

} // namespace

void WalkFolder(TRunState& Run, const std::string& Folder) {
  TMirror mirror(Run, Run.Jobs);
  VisitTree(WithSlash(Folder), Excluded(Run.ResultRoot), mirror);
  mirror.Finish();
}

int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder) {
  TCounter counter;
  VisitTree(WithSlash(Folder), Excluded(ResultFolder), counter);
  return counter.Files;
}

} // namespace tagcarry
