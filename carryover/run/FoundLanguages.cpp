#include "carryover/run/FoundLanguages.h"

#include "carryover/carry/RecordWalk.h"
#include "carryover/run/TrailingDelimiter.h"
#include "carryover/run/TreeTraversal.h"
#include "xml/XmlDocument.h"

#include <set>

namespace tagcarry {

namespace {

constexpr int FilesRead = 50;
const std::string Carried = "Russian";

// Ends the tree's visit once enough files are met.
struct TEnoughFiles {};

class TFirstXmlFiles : public TTreeVisitor {
public:
  struct TFile {
    TFolderRef Folder;
    std::string Name;
  };
  std::vector<TFile> Files;

  void FolderMet(const TFolderRef&, const std::string&, const TFolderRef&) override {}
  void ListingFailed(const std::string&, const std::string&) override {}
  void FileMet(const TFolderRef& Folder, const std::string& Name, bool) override {
    if (!Name.ends_with(".xml"))
      return;
    Files.push_back({Folder, Name});
    if (Files.size() == FilesRead)
      throw TEnoughFiles();
  }
};

// A language element holds its text as its own value or in a "Text" child; an element with
// other children is a list of its own.
bool IsLanguageElement(const TXmlElem& Element) {
  return Element.ChildCount() == 0 || FirstChildNamed(Element, "Text") != nullptr;
}

class TLanguageNames {
public:
  explicit TLanguageNames(std::set<std::string>& Names) : Names(Names) {}

  int Record(TXmlElems& List, int Key) {
    for (int i = 0; i < List.Count(); ++i)
      if (const TXmlElem& e = *List.Item(i); i != Key && e.Name() != "Tag" && IsLanguageElement(e))
        Names.insert(e.Name().str());
    return 0;
  }
  void Text(int, TXmlElem&) {}

private:
  std::set<std::string>& Names;
};

void AddNamesOf(const TFirstXmlFiles::TFile& File, std::set<std::string>& Names) {
  try {
    TMemoryStream bytes;
    ReadInputFile(*File.Folder, File.Name, true, bytes);
    TXmlDocument document;
    document.LoadFromMemory(bytes);
    TLanguageNames visit(Names);
    // No element is named "": every list below the root is walked.
    WalkRecords(document.Root().Items(), std::string(), visit);
  } catch (const std::exception&) {
    // An unreadable file names no language; the others still do.
  }
}

} // namespace

std::vector<std::string> LanguagesIn(const std::string& NewDir) {
  const std::string top = WithTrailingDelimiter(NewDir);
  TFirstXmlFiles found;
  try {
    if (const TFolderRef folder = OpenFolder(top); folder->Found())
      VisitTree(folder, std::string(), found);
  } catch (const TEnoughFiles&) {
  }
  std::set<std::string> names;
  for (const TFirstXmlFiles::TFile& file : found.Files)
    AddNamesOf(file, names);
  names.erase(Carried);
  std::vector<std::string> languages{Carried};
  languages.insert(languages.end(), names.begin(), names.end());
  return languages;
}

} // namespace tagcarry
