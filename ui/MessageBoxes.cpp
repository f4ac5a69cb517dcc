#include "ui/MessageBoxes.h"

#include "carryover/run/ControlBytes.h"
#include "carryover/run/RunFailure.h"
#include "ui/QtTranslations.h"
#include "ui/TextLines.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace tagcarry {

namespace {

// A box that opens while a run keeps the window busy shows the normal pointer: the user is
// asked to act.
class TNormalPointer {
public:
  TNormalPointer() : Busy(QApplication::overrideCursor() != nullptr) {
    if (Busy)
      QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~TNormalPointer() {
    if (Busy)
      QApplication::restoreOverrideCursor();
  }
  TNormalPointer(const TNormalPointer&) = delete;
  TNormalPointer& operator=(const TNormalPointer&) = delete;

private:
  bool Busy;
};

// Qt's box wraps a long text wherever the Unicode line-breaking rules allow, "</" and
// "Tga>" apart among them. Here a text that fits the widest box Qt allows stands on one
// line; a longer one is broken at blanks into lines that fit, so that Qt breaks none. That
// width is the screen's, less 480 pixels on screens over 1024 wide and 1000 at most (past
// it Qt's box breaks lines anywhere), less room for the icon and margins.
void BreakTextAtBlanks(QMessageBox& Box) {
  auto* Label = Box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!Label)
    return;
  const int Screen = Box.screen()->availableGeometry().width();
  const int Widest = (Screen <= 1024 ? Screen : std::min(Screen - 480, 1000)) - 120;
  const QFontMetrics Metrics = Label->fontMetrics();
  const QStringList Lines = LinesAtBlanks(Box.text(), Metrics, Widest);
  int Width = 0;
  for (const QString& Line : Lines)
    Width = std::max(Width, Metrics.horizontalAdvance(Line) + 1);
  Box.setText(Lines.join(QLatin1Char('\n')));
  Label->setMinimumWidth(std::min(Width, Widest));
}

void ShowBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
             const QString& Details = {}) {
  QMessageBox Box(Icon, Caption, {}, QMessageBox::Ok, Parent);
  // Messages quote XML ("<b>", "&lt;"): never read them as HTML.
  Box.setTextFormat(Qt::PlainText);
  Box.setText(Text);
  Box.setDefaultButton(QMessageBox::Ok);
  Box.setDetailedText(Details);
  BreakTextAtBlanks(Box);
  const TNormalPointer Pointer;
  Box.exec();
}

// The file a failure concerns and what was being done with it, when it tells.
QString FailureDetails(const std::exception& Failure) {
  const auto* FileFailure = dynamic_cast<const ERunFileFailure*>(&Failure);
  if (!FileFailure)
    return {};
  const char* Doing =
      FileFailure->Action() == TFileAction::Reading ? "При чтении файла: " : "При записи файла: ";
  return QString::fromUtf8(Doing) + QString::fromStdString(ShowControlBytes(FileFailure->Where()));
}

// A failure's message, every byte of it, control bytes shown.
QString FailureText(const std::exception& Failure) {
  const auto* Own = dynamic_cast<const Exception*>(&Failure);
  return QString::fromStdString(ShowControlBytes(Own ? Own->message() : Failure.what()));
}

} // namespace

void ShowPlainMessage(QWidget* Parent, const QString& Text) {
  ShowBox(Parent, QMessageBox::NoIcon, QApplication::applicationDisplayName(), Text);
}

void ShowWarningMessage(QWidget* Parent, const QString& Text, const QString& Details) {
  ShowBox(Parent, QMessageBox::Warning, WarningCaption(), Text, Details);
}

void ShowFailureMessage(QWidget* Parent, const std::exception& Failure) {
  ShowBox(Parent, QMessageBox::Critical, QApplication::applicationDisplayName(),
          FailureText(Failure), FailureDetails(Failure));
}

} // namespace tagcarry
