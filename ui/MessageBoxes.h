#pragma once

// The message boxes of the window, captioned with the application's name.

#include <exception>

#include <QString>

class QWidget;

namespace tagcarry {

// A plain box: the text and an OK button, no icon.
void ShowPlainMessage(QWidget* Parent, const QString& Text);

// A warning: warning icon, caption "Warning" (in Russian on a Russian desktop), one OK button that
// is also the default; Details, when given, behind the box's details button.
void ShowWarningMessage(QWidget* Parent, const QString& Text, const QString& Details = {});

// The error box for a failure that ended a command: its message, and the file it concerns
// (with the line and column where reading failed, when known) in the details when the
// failure names one. Control bytes in either are shown as \xNN.
void ShowFailureMessage(QWidget* Parent, const std::exception& Failure);

} // namespace tagcarry
