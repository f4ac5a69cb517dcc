#include "ui/MemoLog.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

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
  Memo.repaint();
}
