#pragma once

// A run's progress in the window's caption ("37 % — <caption>") and on its taskbar button:
// the files the run has started of those it will handle, counted as the command line counts
// them. The plain caption comes back when the owner ends, however the run ended.

#include "carryover/run/RunController.h"
#include "ui/win32/TaskbarProgress.h"

#include <string>

#include <windows.h>

namespace tagcarry {

// The whole percentage of Total that Started makes; a run that meets more files than were
// counted stands at 100 %.
int ProgressPercent(int Started, int Total);

// The caption during a run at Percent.
std::string ProgressCaption(const std::string& Caption, int Percent);

class TRunProgress final : public TRunProgressView {
public:
  TRunProgress(HWND Window, std::string Caption, int Total);
  TRunProgress(const TRunProgress&) = delete;
  TRunProgress& operator=(const TRunProgress&) = delete;
  ~TRunProgress() override;

  void FileStarted() override;

private:
  HWND Window;
  std::string Caption;
  int Total;
  int Started = 0;
  int Shown = -1; // the percentage the caption shows; none yet
  TTaskbarProgress Taskbar;
};

} // namespace tagcarry
