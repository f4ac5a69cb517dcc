#include "carryover/FolderWalk.h"

#include "carryover/FilePair.h"
#include "carryover/PairPipeline.h"
#include "carryover/RunFailure.h"
#include "carryover/RunState.h"
#include "carryover/TreeTraversal.h"
#include "carryover/WholeOldTable.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"
#include "platform/ResultFile.h"

#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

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

// Only "nothing there" makes a counterpart missing; a path that cannot be looked at ends the
// run, naming it, rather than pass for missing and leave the file untranslated. Gives that
// failure, or nothing.
std::exception_ptr CounterpartFailure(const std::string& OldPath, const TProbe& Probe) {
  if (Probe.Failure.empty())
    return nullptr;
  return std::make_exception_ptr(ERunFileFailure(
      "Cannot open file \"" + OldPath + "\". " + Probe.Failure, OldPath, TFileAction::Reading));
}

// Where the walk stands in the old-version and result trees, beside the new-version folder
// being visited.
struct TLevel {
  TFolderRef Old;
  std::shared_ptr<TResultFolder> Result;
};

// Mirrors the tree in the walk's order, while the file pairs are worked on ahead of it:
// every folder creation, copy, log line and result file happens on this thread, in the
// order a walk that did one thing after the other would do it, and nothing of a later
// entry happens after a pair that failed. The folders of the three trees on the walk's way
// are held open, so that nothing done in them resolves a path from the top again.
class TMirror : public TTreeVisitor {
public:
  TMirror(TRunState& Run, int Jobs) : Run(Run), Pairs(Jobs) {
    Top.Old = OpenFolder(Run.OldRoot);
    Top.Result = std::make_shared<TResultFolder>();
    Top.Result->Path = Run.ResultRoot;
    Top.Result->Folder = OpenFolder(Run.ResultRoot);
    Next = Top;
  }

  // The top folders of the old-version and result trees.
  TLevel Top;

  void FolderEntered(const TFolderRef&) override { Levels.push_back(Next); }
  void FolderLeft() override { Levels.pop_back(); }

  void FolderMet(const TFolderRef&, const std::string& Name, const TFolderRef& Sub) override {
    const TLevel& here = Levels.back();
    Next.Old = OpenSubfolder(here.Old, Name);
    Next.Result = std::make_shared<TResultFolder>();
    Next.Result->Path = here.Result->Path + Name + PathDelimiter;
    InOrder([this, parent = here.Result, level = Next, Sub, Name] {
      if (!parent->Blocked.empty()) {
        // Nothing is made below a link: it would be made wherever the link leads.
        level.Result->Blocked = parent->Blocked;
        level.Result->Folder = OpenSubfolder(parent->Folder, Name);
        return;
      }
      // The folder is made in a result folder already judged; before anything is written
      // into it, it is judged itself (it may have been there, leading elsewhere).
      // A dry run makes nothing; what is there is still looked at.
      const TFolderCreation creation = Run.Options.DryRun
                                           ? TFolderCreation{TFolderMade::AlreadyThere, {}}
                                           : CreateOneFolder(*parent->Folder, Name);
      level.Result->Folder = OpenSubfolder(parent->Folder, Name);
      const std::string target = parent->Path + Name;
      if (Run.Options.DryRun)
        return;
      if (creation.Made == TFolderMade::Failed) {
        Run.ReportFailure(TFileAction::Writing, target, creation.Failure);
        return;
      }
      Run.GuardResultFolder(*level.Result->Folder, target, *Sub, *level.Old);
      // A link left in the result may lead anywhere (a system folder, for a run as root);
      // the result folder itself is the only link followed.
      if (KindAt(target, false) == TFileKind::Link) {
        level.Result->Blocked = "a link is in its place";
        Run.ReportFailure(TFileAction::Writing, target, level.Result->Blocked);
      }
    });
  }

  void FileMet(const TFolderRef& Folder, const std::string& Name, bool ThroughLink) override {
    const TLevel& here = Levels.back();
    const bool xml = Extension(Name) == ".xml";
    const TProbe old = xml ? ProbePath(*here.Old, Name) : TProbe{};
    if (const std::exception_ptr failure = CounterpartFailure(here.Old->PathOf(Name), old)) {
      InOrder([this, Folder, Name, ThroughLink, to = here.Result, failure] {
        Run.ReportFileStarted(Folder->PathOf(Name));
        KeepingGoing(*Folder, Name, *to, ThroughLink, [&] { std::rethrow_exception(failure); });
      });
      return;
    }
    if (xml && old.Kind == TFileKind::RegularFile) {
      QueuePair(PairJob(Run, Folder, here.Old, here.Result, Name, ThroughLink));
      return;
    }
    // Merged alone across files; otherwise read only for the report's rows, and copied.
    if (xml && (Run.Options.ReportRows || Run.Options.AcrossFiles)) {
      TPairJob job = PairJob(Run, Folder, here.Old, here.Result, Name, ThroughLink);
      job.HasOld = false;
      job.OldSize = 0;
      QueuePair(std::move(job));
      return;
    }
    InOrder([this, xml, ThroughLink, Folder, Name, to = here.Result] {
      Run.ReportFileStarted(Folder->PathOf(Name));
      CopyUnpaired(*Folder, Name, *to, xml, ThroughLink);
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

  // A file that is not carried over: an XML file is told as such, then it is copied.
  void CopyUnpaired(const TFolder& From, const std::string& Name, const TResultFolder& To, bool Xml,
                    bool ThroughLink) {
    if (Xml) {
      Run.LogLine("В старой версии xml-файла " + From.PathOf(Name) + " изменений не было!");
      Run.LogLine("");
    }
    if (To.Blocked.empty())
      Copy(From, Name, To.Folder, ThroughLink);
  }

  void Copy(const TFolder& From, const std::string& Name, const TFolderRef& To, bool ThroughLink) {
    if (Run.Options.DryRun) { // counted as a copy the run would make
      ++Run.Stats.FilesCopied;
      return;
    }
    const TCopyOutcome outcome = CopyFileNoReplace(From, Name, To, Name, ThroughLink);
    switch (outcome.Result) {
    case TCopyResult::Copied:
      ++Run.Stats.FilesCopied;
      break;
    case TCopyResult::TargetTaken:
      TargetTaken(From, Name, To, ThroughLink);
      break;
    case TCopyResult::SourceFailed:
      Run.ReportFailure(TFileAction::Reading, From.PathOf(Name), outcome.Failure);
      break;
    case TCopyResult::TargetFailed:
      Run.ReportFailure(TFileAction::Writing, To->PathOf(Name), outcome.Failure);
      break;
    }
  }

  // Something was already at the copy's path. A file with the same bytes is the copy
  // already. One with other bytes is kept and told, or with --replace replaced by the copy
  // in one step. A folder or a link there is a failure: the result would lack the file.
  // Both files are read whole to be compared.
  void TargetTaken(const TFolder& From, const std::string& Name, const TFolderRef& To,
                   bool ThroughLink) {
    const std::string target = To->PathOf(Name);
    const TFileKind kind = KindAt(target, false);
    if (kind == TFileKind::Folder || kind == TFileKind::Link) {
      Run.ReportFailure(TFileAction::Writing, target,
                        kind == TFileKind::Folder ? "a folder is in its place"
                                                  : "a link is in its place");
      return;
    }
    TMemoryStream there, copy;
    try {
      ReadInputFile(*To, Name, false, there);
    } catch (const EFileError& failure) {
      Run.ReportFailure(TFileAction::Writing, target, failure.reason());
      return;
    }
    try {
      ReadInputFile(From, Name, ThroughLink, copy);
    } catch (const EFileError& failure) {
      Run.ReportFailure(TFileAction::Reading, From.PathOf(Name), failure.reason());
      return;
    }
    if (Bytes(there) == Bytes(copy))
      return;
    if (!Run.Options.Replace) {
      Run.LogLine("Не заменён: " + target + " (в результате другой файл)");
      ++Run.Stats.FilesNotReplaced;
      return;
    }
    try {
      TResultFile file(To, Name);
      file.Write(copy.Memory(), copy.Size());
      file.Replace();
      ++Run.Stats.FilesCopied;
    } catch (const EFileError& failure) {
      Run.ReportFailure(TFileAction::Writing, target, failure.reason());
    }
  }

  static std::string_view Bytes(const TMemoryStream& Stream) {
    return {Stream.Memory() ? Stream.Memory() : "", static_cast<std::size_t>(Stream.Size())};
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
    // A new file without a root element is copied as it is: written, it would be "<></>".
    if (outcome.NoRoot) {
      CopyUnpaired(*job.NewFolder, job.BareName, *job.ResultFolder, true, job.FollowLink);
      return;
    }
    // A result folder blocked by a link was told when it was met; nothing goes into it.
    if (!job.ResultFolder->Blocked.empty())
      return;
    if (!job.HasOld && !Run.Options.AcrossFiles) {
      CommitAlone(job, std::move(outcome));
      return;
    }
    if (!job.HasOld)
      Run.NoteFile(job.Rel + job.BareName, "no old file");
    KeepingGoing(*job.NewFolder, job.BareName, *job.ResultFolder, job.FollowLink,
                 [&] { CommitPair(Run, job, std::move(outcome)); });
  }

  // Runs Step, which handles the file Name of From. With keep-going a failure of it is
  // logged and counted, and a file that could not be read is copied as it is; otherwise
  // the failure ends the run. A file that could not be written is not copied: what stood
  // in the way would stand in the copy's way too.
  template <class TStep>
  void KeepingGoing(const TFolder& From, const std::string& Name, const TResultFolder& To,
                    bool ThroughLink, TStep&& Step) {
    try {
      Step();
    } catch (const ERunFileFailure& failure) {
      if (!Run.Options.KeepGoing)
        throw;
      Run.ReportFileFailure(failure, Run.RelativeFolder(From.Path) + Name);
      if (failure.Action() == TFileAction::Reading)
        Copy(From, Name, To.Folder, ThroughLink);
      Run.LogLine("");
    }
  }

  // A new file without an old counterpart, read for the report: logged and copied as the
  // plain run does, its records reported as new. A file that cannot be read is copied all
  // the same; the report could not list it, which is counted as a failure.
  void CommitAlone(const TPairJob& Job, TPairOutcome Outcome) {
    const std::string file = Job.Rel + Job.BareName;
    Run.LogLine("В старой версии xml-файла " + Job.NewPath() + " изменений не было!");
    Run.NoteFile(file, "no old file");
    if (Outcome.ReadFailure) {
      try {
        std::rethrow_exception(Outcome.ReadFailure);
      } catch (const ERunFileFailure& failure) {
        Run.ReportFileFailure(failure, file);
      }
    } else {
      std::move(Outcome.Rows.begin(), Outcome.Rows.end(),
                std::back_inserter(*Run.Options.ReportRows));
    }
    Run.LogLine("");
    Copy(*Job.NewFolder, Job.BareName, Job.ResultFolder->Folder, Job.FollowLink);
  }

  TRunState& Run;
  TPairPipeline Pairs;
  std::deque<TStep> Steps;
  std::deque<std::string> PairPaths; // the new files of the pairs queued, in order
  std::vector<TLevel> Levels;        // one for each folder of the walk's way down
  TLevel Next;                       // the level of the folder to be entered next
};

// Finds the ".xml" files of the old-version tree that have no counterpart in the new one
// and reports their records as gone.
class TOldOnlyFiles : public TTreeVisitor {
public:
  TOldOnlyFiles(TRunState& Run, std::string NewRoot) : Run(Run), NewRoot(std::move(NewRoot)) {}

  void FolderMet(const TFolderRef&, const std::string&, const TFolderRef&) override {}
  void ListingFailed(const std::string& Folder, const std::string& Reason) override {
    Run.ReportFailure(TFileAction::Reading, FolderName(Folder), Reason);
  }

  void FileMet(const TFolderRef& Folder, const std::string& Name, bool) override {
    if (Extension(Name) != ".xml")
      return;
    const std::string file = Folder->Path.substr(Run.OldRoot.size()) + Name;
    const TProbe counterpart = ProbePath(NewRoot + file);
    if (!counterpart.Failure.empty() || counterpart.Kind == TFileKind::RegularFile)
      return;
    Run.NoteFile(file, "no new file");
    try {
      std::vector<TRecordRow> rows = GoneFileRows(*Folder, Name, file, Run.Options);
      std::move(rows.begin(), rows.end(), std::back_inserter(*Run.Options.ReportRows));
    } catch (const ERunFileFailure& failure) {
      Run.ReportFileFailure(failure, file);
    }
  }

private:
  TRunState& Run;
  const std::string NewRoot;
};

class TCounter : public TTreeVisitor {
public:
  void FolderMet(const TFolderRef&, const std::string&, const TFolderRef&) override {}
  void FileMet(const TFolderRef&, const std::string&, bool) override { ++Files; }
  void ListingFailed(const std::string&, const std::string&) override {}
  int Files = 0;
};

} // namespace

void WalkFolder(TRunState& Run, const std::string& Folder) {
  const TFolderRef top = OpenFolder(WithSlash(Folder));
  // Made before the mirror, so that it outlives the pairs the mirror waits for when a
  // failure ends the walk.
  std::unique_ptr<TWholeOldTable> whole;
  TMirror mirror(Run, Run.Jobs);
  Run.GuardResultFolder(*mirror.Top.Result->Folder, Run.ResultRoot, *top, *mirror.Top.Old);
  if (Run.Options.AcrossFiles) {
    whole = TWholeOldTable::Read(mirror.Top.Old, Run.ResultRoot, Run.Options.Names.Text,
                                 Run.Options.Names.Source, Run.Jobs);
    Run.WholeOld = whole.get();
  }
  VisitTree(top, Run.ResultRoot, mirror);
  mirror.Finish();
  Run.WholeOld = nullptr;
  if (Run.Options.ReportRows) {
    TOldOnlyFiles oldOnly(Run, WithSlash(Folder));
    VisitTree(mirror.Top.Old, Run.ResultRoot, oldOnly);
  }
}

int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder) {
  TCounter counter;
  VisitTree(OpenFolder(WithSlash(Folder)), ResultFolder, counter);
  return counter.Files;
}

} // namespace tagcarry
