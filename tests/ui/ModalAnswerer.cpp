/*
 * Polls for an open modal window and hands it to a callback, which works because the window's own
 * event loop still delivers timer events. TBoxAnswerer builds on this with a callback that takes
 * message boxes only, records what each one shows and then closes it. The line breaks it records
 * are worked out anew from the label's text, font and width.
 */
#include "ModalAnswerer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>

namespace tagcarry {

namespace {

Qt::CursorShape Pointer() {
  const QCursor* Override = QApplication::overrideCursor();
  return Override ? Override->shape() : Qt::ArrowCursor;
}

// The box's text laid out the way its label lays it out, line by line; a line that ends at
// a line feed of the text keeps it.
QStringList ShownLines(const QMessageBox& Box) {
  const auto* Label = Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  const QString Text = Label->text();
  // QTextLayout breaks at a line separator, not at a line feed. One character replaces one, so
  // positions in Layout also fit Text: in "ab\ncd" the first line starts at 0 with length 3 and
  // gives "ab\n".
  QTextLayout Layout(QString(Text).replace(QLatin1Char('\n'), QChar::LineSeparator), Label->font());
  QTextOption Option;
  Option.setWrapMode(Label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
  Layout.setTextOption(Option);
  QStringList Lines;
  Layout.beginLayout();
  for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
    Line.setLineWidth(Label->contentsRect().width());
    Lines << Text.mid(Line.textStart(), Line.textLength());
  }
  Layout.endLayout();
  return Lines;
}

} // namespace

TModalAnswerer::TModalAnswerer(std::function<void(QWidget*)> Answer) : Answer(std::move(Answer)) {
  Timer.setInterval(10);
  connect(&Timer, &QTimer::timeout, this, &TModalAnswerer::Poll);
  Timer.start();
}

void TModalAnswerer::Poll() {
  QWidget* Modal = QApplication::activeModalWidget();
  if (Modal && Modal->isVisible())
    Answer(Modal);
}

TBoxAnswerer::TBoxAnswerer()
    : Answerer([this](QWidget* Modal) {
        auto* Box = qobject_cast<QMessageBox*>(Modal);
        if (!Box)
          return;
        Shown.push_back({Box->icon(), Box->windowTitle(), Box->text(), Box->detailedText(),
                         Box->standardButtons(), Box->standardButton(Box->defaultButton()),
                         Pointer(), ShownLines(*Box)});
        // Comes after the recording, while the box is still up. A box without a default button is
        // rejected, or it would stay open and be recorded again at the next poll.
        Box->defaultButton() ? Box->defaultButton()->click() : Box->reject();
      }) {}

} // namespace tagcarry
