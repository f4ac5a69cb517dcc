#include "ui/MemoLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace tagcarry {

namespace {

// Paints at once whatever of the window waits to be painted (the new line, the scroll bar),
// without handling any other event: no input reaches the window meanwhile. Cheaper than
// repainting the whole memo.
void PaintPendingUpdates(QWidget& Widget) {
  QCoreApplication::sendPostedEvents(Widget.window(), QEvent::UpdateRequest);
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
  PaintPendingUpdates(Memo);
}

} // namespace tagcarry
