/*
 * Ties a report to its run: checks the place, gathers rows and notes through hooks, records a
 * stop, then writes the file. The Target filled by the check is the one to pass to the write.
 */
#include "carryover/report/RunReport.h"

#include "carryover/run/Placement.h"
#include "platform/FileSystem.h"

#include <iterator>
#include <utility>

namespace tagcarry {

std::string MisplacedReport(const std::string& Path, const std::string& NewDir,
                            const std::string& OldDir, TReportTarget& Target) {
  // Target is filled before the checks, so it is set even when a reason is returned; the checks
  // judge the opened folder, not the path's spelling.
  Target = OpenReportTarget(Path);
  if (InsideSources(NewDir, OldDir, *Target.Folder))
    return "the report '" + Path + "' must lie outside the new and old folders";
  // A device, a pipe or a socket would be replaced by the report, or hang its writing.
  if (ProbePath(*Target.Folder, Target.Name).Kind == TFileKind::Other)
    return "the report '" + Path + "' is no regular file";
  return {};
}

void GatherReport(TRunHooks& Hooks, std::vector<TRecordRow>& Rows, TReportNotes& Notes) {
  Hooks.ReportRows = [&Rows](std::vector<TRecordRow> More) {
    std::move(More.begin(), More.end(), std::back_inserter(Rows));
  };
  // A second note on the same file replaces the first.
  Hooks.FileNoted = [&Notes](const std::string& File, const std::string& Note) {
    Notes.Files[File] = Note;
  };
}

void NoteStop(TReportNotes& Notes, const ERunFileFailure& Failure) {
  Notes.StoppedAt = Failure.Where() + ": " + Failure.message();
}

std::string WriteReportWithStatistics(const TReportTarget& Target,
                                      const std::vector<TRecordRow>& Rows,
                                      const TRecordNames& Names, const TReportNotes& Notes) {
  // A failed write throws, so the statistics line is returned only once the report is in place.
  WriteReport(Target, Rows, Names, Notes);
  return StatisticsLine(TotalsOf(Rows), Names.Text);
}

} // namespace tagcarry
