#include "ui/win32/RunProgress.h"

#include "platform/WideText.h"

#include <algorithm>
#include <utility>

namespace tagcarry {

int ProgressPercent(int Started, int Total) {
  const long long whole = std::max(Total, Started);
  return whole > 0 ? static_cast<int>(100LL * Started / whole) : 0;
}

std::string ProgressCaption(const std::string& Caption, int Percent) {
  return std::to_string(Percent) + " % \u2014 " + Caption;
}

TRunProgress::TRunProgress(HWND Window, std::string Caption, int Total)
    : Window(Window), Caption(std::move(Caption)), Total(Total), Taskbar(Window) {}

TRunProgress::~TRunProgress() {
  ::SetWindowTextW(Window, Utf8ToWide(Caption).c_str());
}

// The caption is set only when the whole percentage moves: with thousands of small files,
// a caption repainted for each would cost the run more than the files themselves.
void TRunProgress::FileStarted() {
  ++Started;
  const int percent = ProgressPercent(Started, Total);
  if (percent == Shown)
    return;
  Shown = percent;
  ::SetWindowTextW(Window, Utf8ToWide(ProgressCaption(Caption, percent)).c_str());
  Taskbar.Show(Started, std::max(Total, Started));
}

} // namespace tagcarry
