#pragma once

// One row of the run's report: a record of a merged file, or an old record whose key is
// gone, with what the run made of it; and the totals over rows.

#include "carryover/carry/CharsetConversion.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tagcarry {

enum class TRecordStatus {
  Carried,         // the run put the old text in
  Same,            // nothing to change: the text already equals the old one, or the old is empty
  Untranslated,    // the result's text is empty, or a placeholder: the record's source text
  New,             // the key is not in the old file
  Gone,            // the key is only in the old file
  NoElement,       // the record has no element of the carried language
  KeptPlaceholder, // the old text only copied its source; the new translation stays
};
inline constexpr std::size_t RecordStatusCount = 7;

// "carried", "same", "untranslated", "new", "gone", "no element",
// "kept: old was a placeholder".
const char* StatusName(TRecordStatus Status);

// How the report marks a row whose carried text was recoded: "converted to UTF-8",
// "left as UTF-8", or empty.
const char* RecodingName(TRecoding Recoding);

// The texts are UTF-8, made readable from the files' own bytes.
struct TRecordRow {
  std::string File; // relative to the version's folder
  std::string Key;
  TRecordStatus Status = TRecordStatus::Same;
  bool Stale = false;        // the source text differs between old and new
  bool DuplicateKey = false; // the key stands on more than one record of the new or old file
  TRecoding Recoding = TRecoding::None; // what the carried text needed to fit the new file
  std::string OldSource;
  std::string NewSource;
  std::string OldText;
  std::string NewText; // the new file's own text, before the run carried anything in
  std::string ResultText;
  std::string CarriedFrom; // the old file a carried text came from, when not the pair's own
};

// The status as the report shows it: "carried from FILE" for a text from another old file.
std::string StatusText(const TRecordRow& Row);

// What the report says of whole files beside their rows.
struct TReportNotes {
  // A file, named as its rows name it, and what befell it: "no old file", "no new file", or
  // the failure its pair met.
  std::map<std::string, std::string> Files;
  // Where the run stopped, when a failure ended it; empty when it went to its end.
  std::string StoppedAt;
};

struct TRecordTotals {
  std::array<int, RecordStatusCount> ByStatus{};
  int Stale = 0;

  void Add(const TRecordRow& Row);
  int Of(TRecordStatus Status) const { return ByStatus[static_cast<std::size_t>(Status)]; }
  // The records of the new files: every row but the gone ones.
  int Records() const;
};

TRecordTotals TotalsOf(const std::vector<TRecordRow>& Rows);

// The statistics of a run: "6316 records: 303 carried, 5296 same, ..."; the counts before
// the ";" add up to the records, the gone and stale ones are told apart after it.
std::string StatisticsLine(const TRecordTotals& Totals, const std::string& Language);

} // namespace tagcarry
