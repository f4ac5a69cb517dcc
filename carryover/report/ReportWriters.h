#pragma once

// The run's report as a file for people: a self-contained HTML page or a CSV table.

#include "carryover/report/RecordRow.h"
#include "carryover/report/RecordSurvey.h"
#include "platform/FileSystem.h"

#include <optional>
#include <string>
#include <vector>

namespace tagcarry {

enum class TReportFormat { Html, Csv };

// By the path's extension (".html", ".htm" or ".csv", any letter case), or none.
std::optional<TReportFormat> ReportFormatOf(const std::string& Path);

// A page that needs nothing but itself: totals per file and overall, rows that can be
// filtered by status, a word diff on the rows whose source text changed. Every text is
// escaped.
// Notes name files without a partner and files that failed, and where a stopped run stopped.
std::string ReportHtml(const std::vector<TRecordRow>& Rows, const TRecordNames& Names,
                       const TReportNotes& Notes = {});

// RFC 4180: a header row, one record a row, CR LF line ends, UTF-8 (with the byte order
// mark spreadsheets look for).
std::string ReportCsv(const std::vector<TRecordRow>& Rows, const TRecordNames& Names);

// Where the report goes: its folder, opened when the report's place is judged and held until
// it is written, so that the folder swapped meanwhile (for a link into the sources, say)
// is never where it lands; and its name there.
struct TReportTarget {
  std::string Path; // as it was given, for messages
  TFolderRef Folder;
  std::string Name;
};

// Opens the folder of the report path Path.
TReportTarget OpenReportTarget(const std::string& Path);

// Writes the report in the format its extension names, into the folder held. The file is
// written beside its name and put in place once complete, so that nothing already there is
// written through. A failure is raised as ERunFileFailure about the report's path.
void WriteReport(const TReportTarget& Target, const std::vector<TRecordRow>& Rows,
                 const TRecordNames& Names, const TReportNotes& Notes = {});

} // namespace tagcarry
