#pragma once

// The run's report as a file for people: a self-contained HTML page or a CSV table.

#include "carryover/RecordRow.h"
#include "carryover/RecordSurvey.h"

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

// Writes the report in the format its extension names. The file is written beside Path and
// put in place once complete, so that nothing already at Path is written through. A failure
// is raised as ERunFileFailure about Path.
void WriteReport(const std::string& Path, const std::vector<TRecordRow>& Rows,
                 const TRecordNames& Names, const TReportNotes& Notes = {});

} // namespace tagcarry
