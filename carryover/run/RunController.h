#pragma once

// What "Run!!!" does in either window: the sequence of the run around RunFromWindow, written
// once. A window lends it the few things only it can do through TRunView.

#include "carryover/run/WindowRun.h"

#include <functional>
#include <memory>
#include <string>

namespace tagcarry {

// Something a window keeps up for as long as it is held: the busy look of the window, the
// run's progress.
class TWindowState {
public:
  virtual ~TWindowState() = default;
};

// The progress a window shows while the run goes on.
class TRunProgressView : public TWindowState {
public:
  // A file is about to be handled: those before it are done.
  virtual void FileStarted() = 0;
};

// The window as a run sees it. Texts are UTF-8, control bytes already shown as \xNN.
class TRunView {
public:
  virtual ~TRunView() = default;

  virtual TRunFolders ShownFolders() const = 0;
  virtual void ShowFolders(const TRunFolders& Folders) = 0;
  // The options as the controls show them.
  virtual TWindowChoices ShownChoices() const = 0;
  // Remembers the folders, and the options with them, for the next start.
  virtual void RememberSettings(const TRunFolders& Folders) = 0;

  virtual void AppendLog(const std::string& Line) = 0;
  virtual void ClearLog() = 0;
  // Shows the log lines still held back, before a box covers the window.
  virtual void FlushLog() = 0;
  // Drops the clicks and keys that waited while the run held the thread.
  virtual void DiscardQueuedInput() = 0;
  // The plain box: the text and an OK button, no icon.
  virtual void ShowPlainBox(const std::string& Text) = 0;
  // The warning box; Details may be empty.
  virtual void ShowWarningBox(const std::string& Text, const std::string& Details) = 0;

  // Held from before the run until the click's end, a failure's box excepted; may be none.
  virtual std::unique_ptr<TWindowState> MarkBusy() = 0;
  // Held for the run itself. Folders are those the run uses, read once it has checked them.
  virtual std::unique_ptr<TRunProgressView> ShowProgress(const TRunFolders& Folders) = 0;

  // Disables the window's way to the report and removes the report file a run is about to
  // write; gives its path as the run takes it, empty when there is none.
  virtual std::string ForgetLastReport() = 0;
  // Gives the window its way to File again when the run wrote it.
  virtual void KeepReport(const std::string& File) = 0;
};

// How the run itself is made; tests put their own in RunFromWindow's place.
using TWindowRunner =
    std::function<TRunResult(TRunFolders& Folders, const TRunHooks& Hooks, TRunStats& Stats,
                             const TWindowChoices& Choices, const std::string& ReportPath)>;

// Runs the carry-over with the folders and options View shows, its report in the file View
// names. The log is cleared once the folders, with their trailing delimiters, are shown and
// remembered; input that waited is dropped before every box. Afterwards the report is kept
// (also after a failure), the folders shown as the run used them, and then a failure that
// ended the run is raised; a run that ended with files it could not write or read warns of
// their count.
void RunButtonPressed(TRunView& View, const TWindowRunner& Run = RunFromWindow);

} // namespace tagcarry
