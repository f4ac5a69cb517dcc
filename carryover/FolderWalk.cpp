#include "carryover/FolderWalk.h"

#include "carryover/FilePair.h"
#include "carryover/OldTable.h"
#include "carryover/RunState.h"
#include "carryover/TreeTraversal.h"
#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

std::string WithSlash(std::string Folder) {
  if (Folder.empty() || Folder.back() != '/')
    Folder += '/';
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

class TMirror : public TTreeVisitor {
public:
  explicit TMirror(TRunState& Run) : Run(Run) {}

  void FolderMet(const std::string& Folder, const std::string& Name) override {
    const std::string target = Run.ResultRoot + Run.RelativeFolder(Folder) + Name;
    Run.GuardResultTarget(target);
    CreateOneFolder(target);
  }

  void FileMet(const std::string& Folder, const std::string& Name) override {
    Run.ReportFileStarted(Folder + Name);
    const std::string rel = Run.RelativeFolder(Folder);
    if (Extension(Name) == ".xml") {
      if (IsExistingFile(Run.OldRoot + rel + Name)) {
        ProcessFilePair(Run, Table, Folder, Name);
        return;
      }
      Run.LogLine("В старой версии xml-файла " + Folder + Name + " изменений не было!");
      Run.LogLine("");
    }
    if (CopyFileNoReplace(Folder + Name, Run.ResultRoot + rel + Name).Result ==
        TCopyResult::Copied)
      ++Run.Stats.FilesCopied;
  }

private:
  TRunState& Run;
  TOldTable Table; // reused by the pairs of this walk, one after the other
};

class TCounter : public TTreeVisitor {
public:
  void FolderMet(const std::string&, const std::string&) override {}
  void FileMet(const std::string&, const std::string&) override { ++Files; }
  int Files = 0;
};

} // namespace

void WalkFolder(TRunState& Run, const std::string& Folder) {
  TMirror mirror(Run);
  VisitTree(WithSlash(Folder), Excluded(Run.ResultRoot), mirror);
}

int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder) {
  TCounter counter;
  VisitTree(WithSlash(Folder), Excluded(ResultFolder), counter);
  return counter.Files;
}

} // namespace tagcarry
