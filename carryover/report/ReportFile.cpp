/*
 * Picks the report's format from its path, opens the folder it goes to, and writes it there. The
 * target from OpenReportTarget is handed to WriteReport later, which builds all the bytes before
 * it creates the file.
 */
#include "carryover/report/ReportWriters.h"

#include "carryover/run/RunFailure.h"
#include "platform/PathDelimiter.h"
#include "platform/ResultFile.h"
#include "platform/TextUtils.h"

#include <algorithm>

namespace tagcarry {

std::optional<TReportFormat> ReportFormatOf(const std::string& Path) {
  const auto dot = Path.rfind('.');
  const auto slash = Path.rfind('/');
  // A dot before the last slash belongs to a folder: "out.d/report" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::nullopt;
  const std::string extension = AsciiLowerCase(Path.substr(dot));
  if (extension == ".html" || extension == ".htm")
    return TReportFormat::Html;
  if (extension == ".csv")
    return TReportFormat::Csv;
  return std::nullopt;
}

TReportTarget OpenReportTarget(const std::string& Path) {
  // base() points just past the last delimiter, so "out/report.csv" splits into "out/" and
  // "report.csv"; without a delimiter the folder is empty and the current one is opened.
  const auto cut = std::find_if(Path.rbegin(), Path.rend(), IsPathDelimiter).base();
  const std::string folder(Path.begin(), cut);
  return {Path, OpenFolder(folder.empty() ? std::string(".") + PathDelimiter : folder),
          std::string(cut, Path.end())};
}

void WriteReport(const TReportTarget& Target, const std::vector<TRecordRow>& Rows,
                 const TRecordNames& Names, const TReportNotes& Notes) {
  const std::string bytes = ReportFormatOf(Target.Path) == TReportFormat::Csv
                                ? ReportCsv(Rows, Names)
                                : ReportHtml(Rows, Names, Notes);
  WithFile(Target.Path, TFileAction::Writing, [&] {
    TResultFile file(Target.Folder, Target.Name);
    file.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    file.Replace();
  });
}

} // namespace tagcarry
