#include "ui/MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

namespace {

void ShowBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Caption, const QString& Text,
             const QString& Details = {}) {
  QMessageBox Box(Icon, Caption, Text, QMessageBox::Ok, Parent);
  Box.setDefaultButton(QMessageBox::Ok);
  Box.setDetailedText(Details);
  Box.exec();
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
          QString::fromStdString(Failure.what()));
}
