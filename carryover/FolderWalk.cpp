#include "carryover/FolderWalk.h"

#include "carryover/FilePair.h"
#include "carryover/RunReport.h"
#include "carryover/RunState.h"
#include "carryover/TreeTraversal.h"
#include "carryover/WriteGuard.h"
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
  void FolderMet(const std::string& Folder, const std::string& Name) override {
    const std::string target = ResultRoot + RelativeFolder(Folder) + Name;
    GuardResultTarget(target);
    CreateOneFolder(target);
  }

  void FileMet(const std::string& Folder, const std::string& Name) override {
    ReportFileStarted(Folder + Name);
    const std::string rel = RelativeFolder(Folder);
    if (Extension(Name) == ".xml") {
      if (IsExistingFile(OldRoot + rel + Name)) {
        ProcessFilePair(Folder, Name);
        return;
      }
      LogLine("В старой версии xml-файла " + Folder + Name + " изменений не было!");
      LogLine("");
    }
    if (CopyFileNoReplace(Folder + Name, ResultRoot + rel + Name))
      ++RunStats.FilesCopied;
  }
};

class TCounter : public TTreeVisitor {
public:
  void FolderMet(const std::string&, const std::string&) override {}
  void FileMet(const std::string&, const std::string&) override { ++Files; }
  int Files = 0;
};

} // namespace

void WalkFolder(const std::string& Folder) {
  TMirror mirror;
  VisitTree(WithSlash(Folder), Excluded(ResultRoot), mirror);
}

int CountWalkFiles(const std::string& Folder, const std::string& ResultFolder) {
  TCounter counter;
  VisitTree(WithSlash(Folder), Excluded(ResultFolder), counter);
  return counter.Files;
}

} // namespace tagcarry
