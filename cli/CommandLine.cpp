#include "cli/CommandLine.h"

#include "carryover/report/RunReport.h"
#include "carryover/run/ControlBytes.h"
#include "carryover/run/RunCommand.h"
#include "cli/Options.h"
#include "cli/Progress.h"
#include "platform/FileSystem.h"

#include <chrono>
#include <ostream>

namespace tagcarry {

#ifndef TAGCARRY_VERSION
#define TAGCARRY_VERSION "unknown"
#endif

namespace {

// Which of the two output streams are terminals.
struct TTerminals {
  bool Err = false;
  bool Out = false;
};

TRunFolders FoldersOf(const TOptions& Options) {
  if (Options.Folders.empty())
    return DefaultRunFolders(CurrentDirectory());
  return {Options.Folders[0], Options.Folders[1], Options.Folders[2]};
}

// A failure's message with every byte, NUL included.
std::string MessageOf(const std::exception& Failure) {
  const auto* own = dynamic_cast<const Exception*>(&Failure);
  return own ? own->message() : Failure.what();
}

TRunOptions RunOptionsOf(const TOptions& Options) {
  TRunOptions run;
  run.Names = {Options.Language, Options.SourceLanguage};
  run.KeepLayout = Options.KeepLayout;
  run.DryRun = Options.DryRun;
  run.Replace = Options.Replace;
  run.KeepGoing = Options.KeepGoing;
  run.AcrossFiles = Options.AcrossFiles;
  run.Report = !Options.Report.empty();
  if (!Options.ReportCharset.empty())
    run.ReportCharset = CharsetNamed(Options.ReportCharset);
  if (!Options.OldCharset.empty())
    run.OldCharset = ByteCharsetNamed(Options.OldCharset);
  return run;
}

int UsageError(std::ostream& Err, const std::string& Reason) {
  Err << "tagcarry: " << ShowControlBytes(Reason)
      << "\nTry 'tagcarry --help' for more information.\n";
  return ExitUsage;
}

// Why the report may not be written where it is asked for; empty when it may. Target
// receives the report's folder, held from this check to the write.
std::string MisplacedReport(const TOptions& Options, TReportTarget& Target) {
  if (Options.Report.empty() || Options.Help || Options.Version)
    return {};
  const TRunFolders folders = FoldersOf(Options);
  return MisplacedReport(Options.Report, folders.NewDir, folders.OldDir, Target);
}

// The front end's side of a run: where the log, the messages and the progress go.
class TConsoleRun {
public:
  TConsoleRun(const TOptions& Options, TReportTarget Report, std::ostream& LogStream,
              std::ostream& MessageStream, const TTerminals& Terminals)
      : Folders(FoldersOf(Options)), Jobs(Options.Jobs), RunOptions(RunOptionsOf(Options)),
        Report(std::move(Report)), Out(LogStream), Err(MessageStream),
        Progress(Err, Terminals.Err, Terminals.Err ? CountRunFiles(Folders) : 0) {
    if (!Options.Quiet)
      Hooks.Log = [this, shown = Terminals.Out,
                   shared = Terminals.Out && Terminals.Err](const std::string& Line) {
        if (shared)
          Progress.Clear(); // both on one terminal: the line starts where the progress stood
        Out << (shown ? ShowControlBytes(Line) : Line) << '\n';
      };
    else // without the log, what failed is still told
      Hooks.FailureLine = [this](const std::string& Line) { Say(Line); };
    Hooks.ShowMessage = [this](const std::string& Text) { Say(Text); };
    Hooks.ShowWarning = [this](const std::string& Text, const std::string& Details) {
      Say(Details);
      Say(Text);
    };
    Hooks.FileStarted = [this, terminal = Terminals.Err](const std::string& Path) {
      if (terminal)
        Out << std::flush; // the log reaches the terminal before the progress line
      Progress.FileStarted(Path);
    };
    GatherReport(Hooks, Rows, Notes);
  }

  int Run() {
    const auto start = std::chrono::steady_clock::now();
    try {
      TRunStats stats;
      const TRunResult result = RunCarryOver(Folders, Hooks, &stats, Jobs, RunOptions);
      Progress.Clear();
      if (result == TRunResult::Refused)
        return Flushed(ExitRefused);
      if (!Report.Path.empty() && !Reported())
        return ExitFailed;
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      Say(SummaryLine(stats, elapsed.count(), RunOptions.DryRun), false);
      if (stats.Failures == 0)
        return Flushed(ExitFinished);
      Out << std::flush;
      Say(FailureCountSentence(stats.Failures));
      return Flushed(ExitFailed);
    } catch (const ERunFileFailure& failure) {
      const char* doing = failure.Action() == TFileAction::Reading ? "reading" : "writing";
      Out << std::flush;
      Say(std::string("the run stopped while ") + doing + " " + failure.Where());
      Say(failure.message());
      // The report tells what was done up to the failure.
      NoteStop(Notes, failure);
      if (!Report.Path.empty())
        Reported();
    } catch (const std::exception& failure) {
      Out << std::flush;
      Say(MessageOf(failure));
    }
    return ExitFailed;
  }

private:
  // Writes the report and tells its statistics; false when it could not be written.
  bool Reported() {
    std::string statistics;
    try {
      statistics = WriteReportWithStatistics(Report, Rows, RunOptions.Names, Notes);
    } catch (const std::exception& failure) {
      Out << std::flush;
      Say("cannot write the report " + Report.Path);
      Say(MessageOf(failure));
      return false;
    }
    Say(statistics);
    return true;
  }

  // Standard error shows control bytes as \xNN, terminal or not: it is meant for people.
  void Say(const std::string& Text, bool Prefixed = true) {
    Progress.Clear();
    Err << (Prefixed ? "tagcarry: " : "") << ShowControlBytes(Text) << '\n' << std::flush;
  }

  // Standard output that could not be written makes the run a failure.
  int Flushed(int Status) {
    if (Out.flush())
      return Status;
    Say("cannot write the log to standard output");
    return ExitFailed;
  }

  TRunFolders Folders;
  int Jobs;
  std::vector<TRecordRow> Rows;
  TReportNotes Notes;
  TRunOptions RunOptions;
  TReportTarget Report;
  std::ostream& Out;
  std::ostream& Err;
  TProgress Progress;
  TRunHooks Hooks;
};

} // namespace

int RunCommandLine(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err,
                   bool ErrIsTerminal, bool OutIsTerminal) {
  std::string error;
  const std::optional<TOptions> options = ParseOptions(Args, error);
  if (!options)
    return UsageError(Err, error);
  if (options->Help) {
    Out << UsageText();
    return ExitFinished;
  }
  if (options->Version) {
    Out << "tagcarry " << TAGCARRY_VERSION << '\n'
        << "Copyright (c) 2026 tagcarry developers. MIT License.\n";
    return ExitFinished;
  }
  TReportTarget report;
  if (const std::string misplaced = MisplacedReport(*options, report); !misplaced.empty())
    return UsageError(Err, misplaced);
  return TConsoleRun(*options, std::move(report), Out, Err, {ErrIsTerminal, OutIsTerminal}).Run();
}

} // namespace tagcarry
