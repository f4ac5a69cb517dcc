#include "ui/MemoLog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace tagcarry {

namespace {

// Lets the whole window repaint now (the new line, the scroll bar, and any part that another
// window uncovered meanwhile). Input stays queued for the command to drop when it ends.
void RepaintAll() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void TMemoLog::Clear() {
  Memo.clear();
  HoldsLines = false;
}

void TMemoLog::Append(const QString& Line) {
  QTextCursor Cursor(Memo.document());
  Cursor.movePosition(QTextCursor::End);
  if (HoldsLines)
    Cursor.insertBlock();
  Cursor.insertText(Line);
  HoldsLines = true;
  Memo.verticalScrollBar()->setValue(Memo.verticalScrollBar()->maximum());
  RepaintAll();
}

// Before the first line nothing is painted; a caption drawn by the window manager (X11) has
// reached the display anyway, since Qt sends it out at once.
void TMemoLog::RepaintWindow() {
  if (HoldsLines)
    RepaintAll();
}

} // namespace tagcarry
