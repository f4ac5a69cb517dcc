#pragma once

#include <QString>

class QPlainTextEdit;

namespace tagcarry {

// The log kept in a memo, line by line. An empty memo shows one empty line until it is
// cleared; after that the first line appended becomes its first line.
class TMemoLog {
public:
  explicit TMemoLog(QPlainTextEdit& Memo) : Memo(Memo) {}

  void Clear();
  // Adds Line at the end, scrolls it into view and lets the window repaint at once, so that
  // a run, which does not return to the event loop, shows its progress.
  void Append(const QString& Line);
  // Lets the window repaint now for a change outside the log (the caption during a run). A
  // log cleared for a run keeps its old look until its first line comes, so that a run
  // never starts with an empty log flashed on screen.
  void RepaintWindow();

private:
  QPlainTextEdit& Memo;
  bool HoldsLines = true;
};

} // namespace tagcarry
