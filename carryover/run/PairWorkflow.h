#pragma once

// What the translator's options add to one file pair: the files' bytes as they were read, the
// report's rows, and the result as the new file's own bytes with only the carried texts replaced.

#include "carryover/carry/MergePass.h"
#include "carryover/report/RecordRow.h"
#include "carryover/report/RecordSurvey.h"
#include "carryover/report/TextForPeople.h"
#include "carryover/run/RunOptions.h"
#include "xml/XmlDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tagcarry {

class TOldTable;

// Keys whose old texts came from other old files than the pair's own, with those files.
using TBorrowedTexts = std::unordered_map<std::string, std::string>;

// One file of a pair: its bytes, as the document loaded from it keeps them, with the places
// of the elements the merge may change when those are asked for. Valid while the document
// lives.
class TLoadedFile {
public:
  // Reads a file and loads a document from it.
  using TReader = std::function<void()>;

  // Loads Document by Read, keeping, with KeepSpans, the places of the elements named
  // Language and of the children a structured one holds its words in.
  void Load(TXmlDocument& Document, const TReader& Read, const std::string& Language,
            bool KeepSpans);

  std::string_view Bytes() const { return Input; }
  // The content bytes of an element whose span was kept.
  std::string_view ContentOf(const TXmlElemSpan& Span) const;
  // Lets go of the bytes and the places, before the document goes.
  void Release();

  // The elements in the order they were read, with their spans.
  std::vector<std::pair<TXmlElem*, TXmlElemSpan>> Elements;

private:
  std::string_view Input;
};

// A pair worked on with the options: LoadOld, BuildTable and TakeOld while the old document
// lives, then LoadNew, BeforeMerge, Merge, and AppendRows and KeptLayout as the options ask.
class TPairWorkflow {
public:
  explicit TPairWorkflow(const TRunOptions& Options) : Options(Options) {}

  using TReader = TLoadedFile::TReader;

  // Loads the old document by Read; BuildTable and TakeOld must follow while it lives.
  void LoadOld(TXmlDocument& Document, const TReader& Read);
  // Fills Table from the old document, telling placeholders by the old file's charset.
  void BuildTable(TOldTable& Table, TXmlDocument& Document) const;
  // Keeps what the report and the kept layout need of the old file, so that its document
  // can go: its charset, and the bytes of each key's first old text.
  void TakeOld(TXmlDocument& Document);

  void LoadNew(TXmlDocument& Document, const TReader& Read);
  // The keys whose texts the table took from other old files, for the report.
  void SetBorrowed(TBorrowedTexts Keys) { Borrowed = std::move(Keys); }
  void BeforeMerge(TXmlDocument& Document);
  // Merges Table into the new document; gives the number of lists changed.
  std::int32_t Merge(TOldTable& Table, TXmlDocument& Document);
  // The carried texts converted to UTF-8, and the UTF-8 ones left in a file that is not.
  int Converted() const { return Context.Converted; }
  int LeftAsIs() const { return Context.LeftAsIs; }

  // The rows of the pair, judged by what the merge made of the new tree; Table still holds
  // the pair's old file.
  void AppendRows(const std::string& File, const TOldTable& Table,
                  std::vector<TRecordRow>& Rows) const;
  // The new file's bytes with the content of every element the merge changed replaced.
  std::string KeptLayout() const;

  // True when nothing is asked of the pair beyond the plain carry-over: the old file's
  // bytes and records are then not needed beside its table.
  bool Plain() const { return !Options.KeepLayout && !Options.Report; }

private:
  void Load(TLoadedFile& File, TXmlDocument& Document, const TReader& Read);
  TCharset CharsetOf(const TLoadedFile& File) const;
  std::string ContentFor(const TXmlElem& Element) const;

  const TRunOptions& Options;
  TLoadedFile NewFile, OldFile;
  TCharset OldCharset = TCharset::Cp1251;
  std::vector<TTreeRecord> NewRecords;
  std::vector<std::string> TextsBefore; // of NewFile.Elements, before the merge
  // The bytes of each key's first old text and word forms, by key and the child's name.
  std::unordered_map<std::string, std::string> OldContent;
  TMergeContext Context;
  TMergeMarks Marks;
  TBorrowedTexts Borrowed;
};

// How the report reads the texts of a file of these bytes.
TCharset ReportCharsetOf(const TRunOptions& Options, std::string_view FileBytes);

// A reader that loads Document from Bytes already in memory, for checks that have no files.
TPairWorkflow::TReader BytesReader(TXmlDocument& Document, std::string_view Bytes);

} // namespace tagcarry
