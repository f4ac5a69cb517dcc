#pragma once

// What the translator's options add to one file pair: the files' bytes kept as they were
// read, the report's rows, and the result as the new file's own bytes with only the
// carried texts replaced.

#include "carryover/RecordRow.h"
#include "carryover/RecordSurvey.h"
#include "carryover/RunOptions.h"
#include "carryover/TextForPeople.h"
#include "xml/XmlDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tagcarry {

// Keys whose old texts came from other old files than the pair's own, with those files.
using TBorrowedTexts = std::unordered_map<std::string, std::string>;

// One file of a pair, loaded through memory so that its bytes stay at hand, with the
// places of its carried-language elements when those are asked for.
class TLoadedFile {
public:
  // Reads a file into the stream it is given and loads a document from it.
  using TReader = std::function<void(TMemoryStream& Bytes)>;

  // Loads Document by Read, keeping the bytes and, with KeepSpans, the places of the
  // elements named Language.
  void Load(TXmlDocument& Document, const TReader& Read, const std::string& Language,
            bool KeepSpans);

  std::string_view Bytes() const;
  // The content bytes of an element whose span was kept.
  std::string_view ContentOf(const TXmlElemSpan& Span) const;
  // Lets go of the bytes and the places.
  void Release();

  // The carried-language elements in the order they were read, with their spans; valid
  // while the document lives.
  std::vector<std::pair<TXmlElem*, TXmlElemSpan>> Elements;

private:
  TMemoryStream Stream;
};

// A pair worked on with the options: LoadOld and TakeOld while the old document lives,
// then LoadNew, BeforeMerge, the merge, and AppendRows and KeptLayout as the options ask.
class TPairWorkflow {
public:
  explicit TPairWorkflow(const TRunOptions& Options) : Options(Options) {}

  // Reads a file and loads a document from it; Keep, when given, receives the bytes read and
  // keeps them for the options.
  using TReader = std::function<void(TMemoryStream* Keep)>;

  // Loads the old document by Read; TakeOld must follow while it lives.
  void LoadOld(TXmlDocument& Document, const TReader& Read);
  // Keeps what the report and the kept layout need of the old file, so that its document
  // can go: its records, and the bytes of each key's first old text.
  void TakeOld(TXmlDocument& Document);

  void LoadNew(TXmlDocument& Document, const TReader& Read);
  // The keys whose texts the table took from other old files, for the report.
  void SetBorrowed(TBorrowedTexts Keys) { Borrowed = std::move(Keys); }
  void BeforeMerge(TXmlDocument& Document);

  // The rows of the pair, judged by what the merge made of the new tree.
  void AppendRows(const std::string& File, std::vector<TRecordRow>& Rows) const;
  // The new file's bytes with the content of every element the merge changed replaced.
  std::string KeptLayout() const;

  // True when nothing is asked of the pair beyond the plain carry-over: the old file's
  // bytes and records are then not needed beside its table.
  bool Plain() const { return !Options.KeepLayout && !Options.ReportRows; }

private:
  void Load(TLoadedFile& File, TXmlDocument& Document, const TReader& Read);
  TCharset CharsetOf(const TLoadedFile& File) const;
  std::string ContentFor(const TXmlElem& Element) const;

  const TRunOptions& Options;
  TLoadedFile NewFile, OldFile;
  TSurveyedFile NewRecords, OldRecords;
  std::vector<std::string> TextsBefore;                    // of NewFile.Elements, before the merge
  std::unordered_map<std::string, std::string> OldContent; // each key's first old text, as bytes
  TBorrowedTexts Borrowed;
};

// How the report reads the texts of a file of these bytes.
TCharset ReportCharsetOf(const TRunOptions& Options, std::string_view FileBytes);

// A reader that loads Document from Bytes already in memory, for checks that have no files.
TPairWorkflow::TReader BytesReader(TXmlDocument& Document, std::string_view Bytes);

} // namespace tagcarry
