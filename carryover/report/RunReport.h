#pragma once

// A run's report as every front end makes it: where it may be written, what a stopped run
// notes in it, and the statistics line told once it is written.

#include "carryover/report/RecordRow.h"
#include "carryover/report/ReportWriters.h"
#include "carryover/run/RunFailure.h"
#include "carryover/run/RunHooks.h"

#include <string>
#include <vector>

namespace tagcarry {

// Why the report may not be written at Path for a run of NewDir and OldDir; empty when it
// may. Target receives the report's folder, held from this check to the write: the report
// is one of the run's files and never lands in the sources.
std::string MisplacedReport(const std::string& Path, const std::string& NewDir,
                            const std::string& OldDir, TReportTarget& Target);

// Sets the run's report hooks to gather the rows the run hands over into Rows, and its notes
// on whole files into Notes; both must outlive the run.
void GatherReport(TRunHooks& Hooks, std::vector<TRecordRow>& Rows, TReportNotes& Notes);

// Notes in the report where a failure stopped the run.
void NoteStop(TReportNotes& Notes, const ERunFileFailure& Failure);

// Writes the report (WriteReport) and gives the statistics line to tell after it.
std::string WriteReportWithStatistics(const TReportTarget& Target,
                                      const std::vector<TRecordRow>& Rows,
                                      const TRecordNames& Names, const TReportNotes& Notes);

} // namespace tagcarry
