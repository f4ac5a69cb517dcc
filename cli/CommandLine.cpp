#include "cli/CommandLine.h"

#include "carryover/ControlBytes.h"
#include "carryover/RunCommand.h"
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

// The front end's side of a run: where the log, the messages and the progress go.
class TConsoleRun {
public:
  TConsoleRun(const TOptions& Options, std::ostream& LogStream, std::ostream& MessageStream,
              const TTerminals& Terminals)
      : Folders(FoldersOf(Options)), Jobs(Options.Jobs), Out(LogStream), Err(MessageStream),
        Progress(Err, Terminals.Err, Terminals.Err ? CountRunFiles(Folders) : 0) {
    if (!Options.Quiet)
      Hooks.Log = [this, shown = Terminals.Out](const std::string& Line) {
        Out << (shown ? ShowControlBytes(Line) : Line) << '\n';
      };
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
  }

  int Run() {
    const auto start = std::chrono::steady_clock::now();
    try {
      TRunStats stats;
      const TRunResult result = RunCarryOver(Folders, Hooks, &stats, Jobs);
      Progress.Clear();
      if (result == TRunResult::Refused)
        return Flushed(ExitRefused);
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      Say(SummaryLine(stats.FilesMerged, stats.FilesCopied, stats.ListsChanged, elapsed.count()),
          false);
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
    } catch (const std::exception& failure) {
      Out << std::flush;
      Say(MessageOf(failure));
    }
    return ExitFailed;
  }

private:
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
  if (!options) {
    Err << "tagcarry: " << ShowControlBytes(error)
        << "\nTry 'tagcarry --help' for more information.\n";
    return ExitUsage;
  }
  if (options->Help) {
    Out << UsageText();
    return ExitFinished;
  }
  if (options->Version) {
    Out << "tagcarry " << TAGCARRY_VERSION << '\n';
    return ExitFinished;
  }
  return TConsoleRun(*options, Out, Err, {ErrIsTerminal, OutIsTerminal}).Run();
}

} // namespace tagcarry
