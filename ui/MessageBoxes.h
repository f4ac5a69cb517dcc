#pragma once

// The message boxes of the window, captioned with the application's name.

#include <exception>

class QString;
class QWidget;

namespace tagcarry {

// A plain box: the text and an OK button, no icon.
void ShowPlainMessage(QWidget* Parent, const QString& Text);

// A warning: warning icon, caption "Warning", one OK button that is also the default.
void ShowWarningMessage(QWidget* Parent, const QString& Text);

// The error box for a failure that ended a command: its message, and the file it concerns
// in the details when the failure names one.
void ShowFailureMessage(QWidget* Parent, const std::exception& Failure);

} // namespace tagcarry
