#pragma once

// What the translator's options add to one file pair: the files' bytes kept as they were
// read, the report's rows, and the result as the new file's own bytes with only the
// carried texts replaced.

#include "carryover/RecordRow.h"
#include "carryover/RecordSurvey.h"
#include "carryover/RunOptions.h"
#include "carryover/TextForPeople.h"
#include "xml/XmlDocument.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tagcarry {

// One file of a pair, loaded through memory so that its bytes stay at hand, with the
// places of its carried-language elements when those are asked for.
class TLoadedFile {
public:
  void Load(TXmlDocument& Document, const std::string& Path, const std::string& Language,
            bool KeepSpans);
  // The same from bytes already in memory.
  void LoadBytes(TXmlDocument& Document, std::string Bytes, const std::string& Language,
                 bool KeepSpans);

  const std::string& Bytes() const { return FBytes; }
  // The content bytes of an element whose span was kept; none for other elements.
  std::optional<std::string_view> ContentOf(const TXmlElem& Element) const;

  // The carried-language elements in the order they were read, with their spans.
  std::vector<std::pair<TXmlElem*, TXmlElemSpan>> Elements;

private:
  void LoadFrom(TXmlDocument& Document, TMemoryStream& Stream, const std::string& Language,
                bool KeepSpans);

  std::string FBytes;
  std::unordered_map<const TXmlElem*, std::size_t> Index;
};

// Used in this order: LoadNew, LoadOld, BeforeMerge, the merge, then AppendRows and
// KeptLayout as the options ask.
class TPairWorkflow {
public:
  explicit TPairWorkflow(const TRunOptions& Options) : Options(Options) {}

  void LoadNew(TXmlDocument& Document, const std::string& Path);
  void LoadOld(TXmlDocument& Document, const std::string& Path);
  // Both files from bytes in memory, for checks that have no files.
  void LoadBytes(TXmlDocument& New, std::string NewBytes, TXmlDocument& Old, std::string OldBytes);
  void BeforeMerge(TXmlDocument& New, TXmlDocument& Old);

  // The rows of the pair, judged by what the merge made of the new tree.
  void AppendRows(const std::string& File, std::vector<TRecordRow>& Rows) const;
  // The new file's bytes with the content of every element the merge changed replaced.
  std::string KeptLayout() const;
  // Writes KeptLayout() to Path.
  void SaveKeptLayout(const std::string& Path) const;

private:
  TCharset CharsetOf(const TLoadedFile& File) const;
  std::string ContentFor(const TXmlElem& Element) const;

  const TRunOptions& Options;
  TLoadedFile NewFile, OldFile;
  TSurveyedFile NewRecords, OldRecords;
  std::vector<std::string> TextsBefore; // of NewFile.Elements, before the merge
  std::unordered_map<std::string, const TXmlElem*> FirstOldText; // by key
};

} // namespace tagcarry
