#include "ui/RunCaption.h"

#include "carryover/run/RunCommand.h"

#include <QWidget>
#include <algorithm>

namespace tagcarry {

QString ProgressCaption(int Percent, const QString& Plain) {
  return QStringLiteral("%1 % — %2").arg(QString::number(Percent), Plain);
}

TRunCaption::TRunCaption(QWidget& Window, const TRunFolders& Folders)
    : Window(Window), Folders(Folders), Plain(Window.windowTitle()) {}

TRunCaption::~TRunCaption() {
  Window.setWindowTitle(Plain);
}

bool TRunCaption::FileStarted() {
  // Counted only for a run that got past its checks: a refused one may name no folder at
  // all, and the count walks the whole new version.
  if (Started == 0)
    Total = CountRunFiles(Folders);
  const long long Done = Started++;
  // Files that came into the folder after the count must not take the share past 100 %.
  const int Percent = static_cast<int>(Done * 100 / std::max(Total, Started));
  if (Percent == Shown)
    return false;
  Shown = Percent;
  Window.setWindowTitle(ProgressCaption(Percent, Plain));
  return true;
}

} // namespace tagcarry
