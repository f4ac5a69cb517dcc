/*
 * Picks the report format from the path's extension and puts the finished report at that path.
 * WriteReport builds all the bytes before it opens the result file, so a failure while building
 * touches no file and is not wrapped by WithFile.
 */
#include "carryover/ReportWriters.h"

#include "carryover/RunFailure.h"
#include "platform/ResultFile.h"
#include "platform/TextUtils.h"

namespace tagcarry {

std::optional<TReportFormat> ReportFormatOf(const std::string& Path) {
  const auto dot = Path.rfind('.');
  const auto slash = Path.rfind('/');
  // A dot before the last slash belongs to a folder: "out.v2/report" has no extension,
  // "out.v2/report.CSV" gives Csv.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::nullopt;
  const std::string extension = AsciiLowerCase(Path.substr(dot));
  if (extension == ".html" || extension == ".htm")
    return TReportFormat::Html;
  if (extension == ".csv")
    return TReportFormat::Csv;
  return std::nullopt;
}

void WriteReport(const std::string& Path, const std::vector<TRecordRow>& Rows,
                 const TRecordNames& Names, const TReportNotes& Notes) {
  // Only Csv is tested for, so a path with an unknown extension gets the HTML page.
  const std::string bytes = ReportFormatOf(Path) == TReportFormat::Csv
                                ? ReportCsv(Rows, Names)
                                : ReportHtml(Rows, Names, Notes);
  WithFile(Path, TFileAction::Writing, [&] {
    TResultFile file(Path);
    file.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    file.Replace();
  });
}

} // namespace tagcarry
