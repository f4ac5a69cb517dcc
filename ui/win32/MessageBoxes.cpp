/*
 * Builds the text of each message box and shows it through ShowBox, the one place that converts
 * UTF-8 for the system and fixes the single OK button. A failure's text is put together from its
 * message and, for a file failure, a second paragraph about the file; both parts pass through
 * ShowControlBytes.
 */
#include "ui/win32/MessageBoxes.h"

#include "carryover/run/ControlBytes.h"
#include "carryover/run/RunFailure.h"
#include "platform/WideText.h"

namespace tagcarry {

namespace {

void ShowBox(HWND Owner, const std::string& Caption, const std::string& Text, UINT Style) {
  ::MessageBoxW(Owner, Utf8ToWide(Text).c_str(), Utf8ToWide(Caption).c_str(),
                Style | MB_OK | MB_DEFBUTTON1 | MB_APPLMODAL);
}

// The file a failure concerns and what was being done with it, when it tells.
std::string FailureDetails(const std::exception& Failure) {
  // The pointer form of the cast gives null for other failures instead of throwing, so they simply
  // get no file paragraph.
  const auto* fileFailure = dynamic_cast<const ERunFileFailure*>(&Failure);
  if (!fileFailure)
    return {};
  const char* doing =
      fileFailure->Action() == TFileAction::Reading ? "При чтении файла: " : "При записи файла: ";
  return "\n\n" + std::string(doing) + ShowControlBytes(fileFailure->Where());
}

// A failure's message, every byte of it, control bytes shown.
std::string FailureText(const std::exception& Failure) {
  // what() is a C string and ends at its first zero byte, so message() is preferred when the
  // failure is an Exception.
  const auto* own = dynamic_cast<const Exception*>(&Failure);
  return ShowControlBytes(own ? own->message() : Failure.what());
}

} // namespace

void ShowPlainMessage(HWND Owner, const std::string& Text) {
  ShowBox(Owner, ApplicationTitle, Text, 0);
}

void ShowWarningMessage(HWND Owner, const std::string& Text, const std::string& Details) {
  ShowBox(Owner, "Warning", Details.empty() ? Text : Text + "\n\n" + Details, MB_ICONWARNING);
}

void ShowFailureMessage(HWND Owner, const std::exception& Failure) {
  ShowBox(Owner, ApplicationTitle, FailureText(Failure) + FailureDetails(Failure), MB_ICONERROR);
}

} // namespace tagcarry
