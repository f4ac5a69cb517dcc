/*
 * Gathers the records of a whole tree of old files into one searchable store. Read lists the
 * ".xml" files, has several threads turn them into copied records, each through a table of its
 * own, and passes these to AddFile on the calling thread alone. AddFile lays a file's entries side
 * by side and chains the entries of one key across files. FillTable replays one file's stretch,
 * while Find follows a key's chain. Tables filled from the store view its texts, so they must not
 * be used after it is gone.
 */
#include "carryover/carry/WholeOldTable.h"

#include "carryover/carry/OldTable.h"
#include "carryover/run/TreeTraversal.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace tagcarry {

namespace {

// The ".xml" files of a tree in the walk's order, with their paths relative to its top.
class TXmlFiles : public TTreeVisitor {
public:
  explicit TXmlFiles(std::size_t TopLength) : TopLength(TopLength) {}

  void FolderMet(const TFolderRef&, const std::string&, const TFolderRef&) override {}
  void ListingFailed(const std::string&, const std::string&) override {}
  void FileMet(const TFolderRef& Folder, const std::string& Name, bool) override {
    // Only the part from the last dot counts, in exact case: "a.b.xml" is taken, "a.XML" is not.
    const auto dot = Name.rfind('.');
    if (dot != std::string::npos && Name.compare(dot, std::string::npos, ".xml") == 0)
      Files.push_back({Folder, Name, Folder->Path.substr(TopLength) + Name});
  }

  struct TFile {
    TFolderRef Folder;
    std::string Name;
    std::string Rel;
  };
  std::vector<TFile> Files;

private:
  std::size_t TopLength;
};

// One old file's records, read on a worker thread; Read false when the file could not be read.
struct TReadEntries : TWholeOldTable::TFileRecords {
  bool Read = false;
};

// Keys and texts are copied into strings because the table's views end with the document on
// return. A failure gives an empty result with Read false; catching it here also keeps it from
// leaving a worker thread, which would end the program.
TReadEntries ReadEntries(const TXmlFiles::TFile& File, TOldTable& Table) {
  TReadEntries entries;
  try {
    TMemoryStream bytes;
    ReadInputFile(*File.Folder, File.Name, true, bytes);
    TXmlDocument document;
    document.LoadFromMemory(bytes);
    // The records are copied out below, while the document lives.
    Table.BuildOldTable(document.Root().Items(), TOldTextHolding::Views);
    for (const auto& [key, entry] : Table.InOrder()) {
      entries.Keys.emplace_back(key);
      entries.Texts.emplace_back(entry->Text);
      entries.Placeholders.push_back(entry->Placeholder);
    }
  } catch (const std::exception&) {
    return {};
  }
  entries.Read = true;
  entries.Count = Table.OldCount();
  entries.Structured = Table.HasWordForms();
  return entries;
}

std::string_view BareNameOf(const std::string& File) {
  const auto slash = File.find_last_of("/\\");
  return slash == std::string::npos ? std::string_view(File)
                                    : std::string_view(File).substr(slash + 1);
}

} // namespace

std::unique_ptr<TWholeOldTable> TWholeOldTable::Read(const TFolderRef& Top,
                                                     const std::string& ExcludedFolder,
                                                     const std::string& Language,
                                                     const std::string& Source, int Jobs) {
  TXmlFiles found(Top->Path.size());
  VisitTree(Top, ExcludedFolder, found);
  auto whole = std::make_unique<TWholeOldTable>();
  // Creating a document installs the escaping hooks: done here, before any worker starts.
  { const TXmlDocument installsTheHooks; }
  // A batch of files is read side by side, then added in order, so that only one batch's
  // entries wait beside the table.
  const std::size_t batch = static_cast<std::size_t>(std::max(Jobs, 1)) * 4;
  std::vector<TOldTable> tables(static_cast<std::size_t>(std::max(Jobs, 1)));
  for (TOldTable& table : tables) {
    table.SetLanguage(Language);
    table.SetSource(Source);
  }
  for (std::size_t from = 0; from < found.Files.size(); from += batch) {
    const std::size_t to = std::min(found.Files.size(), from + batch);
    std::vector<TReadEntries> read(to - from);
    std::atomic<std::size_t> next{from};
    const auto work = [&](TOldTable& Table) {
      // Each number is handed out once, so no two threads write the same element of read; a thread
      // stops when its number reaches the batch's end.
      for (std::size_t i; (i = next++) < to;)
        read[i - from] = ReadEntries(found.Files[i], Table);
    };
    std::vector<std::thread> workers;
    // The calling thread works with the first table itself, so Jobs at 1 starts no thread.
    for (std::size_t t = 1; t < tables.size(); ++t)
      workers.emplace_back(work, std::ref(tables[t]));
    work(tables[0]);
    for (std::thread& worker : workers)
      worker.join();
    // Index order, not finishing order, decides how entries are chained, and with it which file
    // Find falls back to.
    for (std::size_t i = from; i < to; ++i)
      if (read[i - from].Read)
        whole->AddFile(found.Files[i].Rel, read[i - from]);
  }
  return whole;
}

void TWholeOldTable::AddFile(const std::string& File, const TFileRecords& Records) {
  const auto file = static_cast<std::uint32_t>(Files.size());
  Files.push_back(File);
  FileIndex.emplace(File, file);
  FileEntries.push_back({Entries.size(), Entries.size(), Records.Count, Records.Structured});
  for (std::size_t at = 0; at < Records.Keys.size(); ++at) {
    const std::string& key = Records.Keys[at];
    const bool placeholder = at < Records.Placeholders.size() && Records.Placeholders[at];
    // Files are added one at a time, so a key already met in this file has it in the chain's last
    // entry; the rest of the chain need not be searched.
    const auto found = Keys.find(key);
    // A key's first record in a file answers for that file.
    if (found != Keys.end() && Entries[static_cast<std::size_t>(found->second.Last)].File == file)
      continue;
    const auto index = static_cast<std::int32_t>(Entries.size());
    if (found == Keys.end()) {
      // The map's key must view the stored copy, since Records belongs to the caller.
      const std::string_view kept = Texts.Keep(key);
      Entries.push_back({kept, Texts.Keep(Records.Texts[at]), file, -1, placeholder});
      Keys.emplace(kept, TChain{index, index});
      continue;
    }
    Entries.push_back({found->first, Texts.Keep(Records.Texts[at]), file, -1, placeholder});
    // A key at entry 5 starts as chain {5, 5}; met again in a later file as entry 9, it sets entry
    // 5's Next to 9 and the chain becomes {5, 9}.
    Entries[static_cast<std::size_t>(found->second.Last)].Next = index;
    found->second.Last = index;
  }
  FileEntries.back().End = Entries.size();
}

std::optional<std::int32_t> TWholeOldTable::FillTable(const std::string& File,
                                                      TOldTable& Table) const {
  const auto found = FileIndex.find(File);
  if (found == FileIndex.end() || FileEntries[found->second].Structured)
    return std::nullopt;
  Table.Clear(TOldTextHolding::Views); // the whole table outlives the pairs
  const TFileEntries& entries = FileEntries[found->second];
  for (std::size_t e = entries.Begin; e < entries.End; ++e)
    Table.AddEntry(Entries[e].Key, Entries[e].Text, Entries[e].Placeholder);
  // AddEntry sees each key once, so the count comes from the file: records A, A, B give 3 here
  // while the table counts 2.
  return entries.Records;
}

std::optional<TWholeOldTable::THit> TWholeOldTable::Find(std::string_view Key,
                                                         std::string_view BareName) const {
  const auto found = Keys.find(Key);
  if (found == Keys.end())
    return std::nullopt;
  // The first file's entry stands unless a file in the chain has the wanted name; Next at -1 ends
  // the loop.
  std::int32_t pick = found->second.First;
  for (std::int32_t e = pick; e >= 0; e = Entries[static_cast<std::size_t>(e)].Next)
    if (BareNameOf(Files[Entries[static_cast<std::size_t>(e)].File]) == BareName) {
      pick = e;
      break;
    }
  const TEntry& entry = Entries[static_cast<std::size_t>(pick)];
  return THit{found->first, entry.Text, &Files[entry.File], entry.Placeholder};
}

} // namespace tagcarry
