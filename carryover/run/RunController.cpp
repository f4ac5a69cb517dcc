#include "carryover/run/RunController.h"

#include "carryover/run/ControlBytes.h"

#include <exception>

namespace tagcarry {

namespace {

// The windows' own words for a run whose new or old folder is missing, where the run
// command's are meant for the command line.
std::string MissingFolderText(TSourceFolder Which, const std::string& Folder) {
  return (Which == TSourceFolder::New ? "Папка новой версии не найдена: "
                                      : "Папка старой версии не найдена: ") +
         Folder;
}

// No click or key that waited while the run held the thread may answer the box.
void PrepareForBox(TRunView& View) {
  View.FlushLog();
  View.DiscardQueuedInput();
}

void ShowPlain(TRunView& View, const std::string& Text) {
  PrepareForBox(View);
  View.ShowPlainBox(ShowControlBytes(Text));
}

TRunHooks HooksFor(TRunView& View, const TRunFolders& Folders, TRunProgressView& Progress) {
  TRunHooks hooks;
  hooks.Log = [&View](const std::string& Line) { View.AppendLog(ShowControlBytes(Line)); };
  // The folders gain their trailing delimiter before the log is cleared; show them from then
  // on, and start the next time with them even if this run never ends.
  hooks.ClearLog = [&View, &Folders] {
    View.ShowFolders(Folders);
    View.RememberSettings(Folders);
    View.ClearLog();
  };
  hooks.FileStarted = [&Progress](const std::string&) { Progress.FileStarted(); };
  hooks.ShowMessage = [&View](const std::string& Message) { ShowPlain(View, Message); };
  hooks.ShowMissingFolder = [&View](TSourceFolder Which, const std::string& Folder) {
    ShowPlain(View, MissingFolderText(Which, Folder));
  };
  hooks.ShowWarning = [&View](const std::string& Message, const std::string& Details) {
    PrepareForBox(View);
    View.ShowWarningBox(ShowControlBytes(Message), ShowControlBytes(Details));
  };
  return hooks;
}

} // namespace

void RunButtonPressed(TRunView& View, const TWindowRunner& Run) {
  TRunFolders folders = View.ShownFolders();
  const std::string report = View.ForgetLastReport();
  const std::unique_ptr<TWindowState> busy = View.MarkBusy();
  std::exception_ptr failure;
  TRunStats stats;
  try {
    // Ends with the run, before any box that tells how it went.
    const std::unique_ptr<TRunProgressView> progress = View.ShowProgress(folders);
    Run(folders, HooksFor(View, folders, *progress), stats, View.ShownChoices(), report);
  } catch (...) {
    failure = std::current_exception();
  }
  // Also after a failure: the report tells what was done up to it.
  View.KeepReport(report);
  View.ShowFolders(folders);
  PrepareForBox(View);
  if (failure)
    std::rethrow_exception(failure);
  // After "Finish!": the files and folders that could not be written or read.
  if (stats.Failures > 0)
    View.ShowWarningBox(FailureCountSentence(stats.Failures), {});
}

} // namespace tagcarry
