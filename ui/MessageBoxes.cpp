#include "ui/MessageBoxes.h"

#include "carryover/RunFailure.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

namespace tagcarry {

namespace {

void ShowBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
             const QString& Details = {}) {
  QMessageBox Box(Icon, Caption, Text, QMessageBox::Ok, Parent);
  Box.setDefaultButton(QMessageBox::Ok);
  Box.setDetailedText(Details);
  Box.exec();
}

// The file a failure concerns and what was being done with it, when it tells.
QString FailureDetails(const std::exception& Failure) {
  const auto* FileFailure = dynamic_cast<const ERunFileFailure*>(&Failure);
  if (!FileFailure)
    return {};
  const char* Doing =
      FileFailure->Action() == TFileAction::Reading ? "При чтении файла: " : "При записи файла: ";
  return QString::fromUtf8(Doing) + QString::fromStdString(FileFailure->Path());
}

} // namespace

void ShowPlainMessage(QWidget* Parent, const QString& Text) {
  ShowBox(Parent, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), Text);
}

void ShowWarningMessage(QWidget* Parent, const QString& Text) {
  ShowBox(Parent, QMessageBox::Warning, QStringLiteral("Warning"), Text);
}

void ShowFailureMessage(QWidget* Parent, const std::exception& Failure) {
  ShowBox(Parent, QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
          QString::fromStdString(Failure.what()), FailureDetails(Failure));
}

} // namespace tagcarry
