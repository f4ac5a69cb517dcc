#pragma once

// The share of a run's files done, shown in the window's caption while the run goes on.

#include <QString>

class QWidget;

namespace tagcarry {

struct TRunFolders;

// "37 % — " before Plain.
QString ProgressCaption(int Percent, const QString& Plain);

// Lives for one run; the window's own caption is back when it ends, also when a failure
// ends the run.
class TRunCaption {
public:
  // Folders are read when the first file starts, once the run has checked them.
  TRunCaption(QWidget& Window, const TRunFolders& Folders);
  ~TRunCaption();
  TRunCaption(const TRunCaption&) = delete;
  TRunCaption& operator=(const TRunCaption&) = delete;

  // A file is about to be handled: those before it are done. True when the caption changed.
  bool FileStarted();

private:
  QWidget& Window;
  const TRunFolders& Folders;
  const QString Plain;
  int Total = 0;
  int Started = 0;
  int Shown = -1;
};

} // namespace tagcarry
