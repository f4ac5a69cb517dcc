#include "carryover/run/FolderWalk.h"

#include "carryover/carry/OldTable.h"
#include "carryover/carry/WholeOldTable.h"
#include "carryover/run/InputFile.h"
#include "carryover/run/PairPipeline.h"
#include "carryover/run/PairTask.h"
#include "carryover/run/PairWorkflow.h"
#include "carryover/run/ResultTree.h"
#include "carryover/run/RunFailure.h"
#include "carryover/run/RunState.h"
#include "carryover/run/TrailingDelimiter.h"
#include "carryover/run/TreeTraversal.h"
#include "platform/FileSystem.h"
#include "platform/PathDelimiter.h"

#include <exception>
#include <memory>
#include <vector>

namespace tagcarry {

namespace {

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
  TMirror(TRunState& Run, int Jobs) : Run(Run), Pairs(Run, Jobs) {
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
    Pairs.Step([this, parent = here.Result, level = Next, Sub, Name] {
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
      if (KindAt(*parent->Folder, Name, false) == TFileKind::Link) {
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
      Pairs.Step([this, Folder, Name, ThroughLink, to = here.Result, failure] {
        Run.ReportFileStarted(Folder->PathOf(Name));
        KeepingGoing(Run, *Folder, Name, *to, ThroughLink,
                     [&] { std::rethrow_exception(failure); });
      });
      return;
    }
    if (xml && old.Kind == TFileKind::RegularFile) {
      Pairs.Pair(TPairTask::Prepare(Run, Folder, here.Old, here.Result, Name, ThroughLink));
      return;
    }
    // Merged alone across files; otherwise read only for the report's rows, and copied.
    if (xml && (Run.Options.Report || Run.Options.AcrossFiles)) {
      Pairs.Pair(TPairTask::Prepare(Run, Folder, here.Old, here.Result, Name, ThroughLink, false));
      return;
    }
    Pairs.Step([this, xml, ThroughLink, Folder, Name, to = here.Result] {
      Run.ReportFileStarted(Folder->PathOf(Name));
      CopyUnpaired(Run, *Folder, Name, *to, xml, ThroughLink);
    });
  }

  void ListingFailed(const std::string& Folder, const std::string& Reason) override {
    Pairs.Step([this, folder = FolderName(Folder), Reason] {
      Run.ReportFailure(TFileAction::Reading, folder, Reason);
    });
  }

  // Does what is still waiting, in order.
  void Finish() { Pairs.Finish(); }

private:
  TRunState& Run;
  TPairPipeline Pairs;
  std::vector<TLevel> Levels; // one for each folder of the walk's way down
  TLevel Next;                // the level of the folder to be entered next
};

// The report's rows of an old file Name of Folder that has no new counterpart: one gone row
// per key, named File. Raises ERunFileFailure when the file cannot be read.
std::vector<TRecordRow> GoneFileRows(const TFolder& Folder, const std::string& Name,
                                     const std::string& File, const TRunOptions& Options) {
  TXmlDocument document;
  LoadInputFile(document, Folder, Name, true);
  const std::string_view view = document.LoadedInput();
  const TCharset charset = ReportCharsetOf(Options, view);
  const TFileCharset fileCharset(view);
  TOldTable table;
  table.SetLanguage(Options.Names.Text);
  table.SetSource(Options.Names.Source, &fileCharset, true);
  table.BuildOldTable(document.Root().Items(), TOldTextHolding::Views);
  const std::vector<TTreeRecord> none;
  const TMergeMarks marks;
  std::vector<TRecordRow> rows;
  AppendPairRows(File, {none, charset, table, charset, marks}, rows);
  return rows;
}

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
      Run.AddReportRows(GoneFileRows(*Folder, Name, file, Run.Options));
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
  const TFolderRef top = OpenFolder(WithTrailingDelimiter(Folder));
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
  if (Run.Options.Report) {
    TOldOnlyFiles oldOnly(Run, WithTrailingDelimiter(Folder));
    VisitTree(mirror.Top.Old, Run.ResultRoot, oldOnly);
  }
}

int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder) {
  TCounter counter;
  VisitTree(OpenFolder(WithTrailingDelimiter(Folder)), ResultFolder, counter);
  return counter.Files;
}

} // namespace tagcarry
