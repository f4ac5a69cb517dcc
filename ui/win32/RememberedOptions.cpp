/*
 * Converts the window's options to and from profile values in their own section, switches as "1"
 * or "0" and the language as text. Reading starts from a default TWindowChoices and overwrites it
 * with what the file gives, so an empty file name returns the defaults untouched.
 */
#include "ui/win32/RememberedOptions.h"

#include "ui/win32/ProfileValues.h"

namespace tagcarry {

namespace {

constexpr wchar_t Section[] = L"Options";
constexpr wchar_t KeepLayoutKey[] = L"KeepLayout";
constexpr wchar_t LanguageKey[] = L"Language";
constexpr wchar_t AcrossFilesKey[] = L"AcrossFiles";
constexpr wchar_t KeepGoingKey[] = L"KeepGoing";

// Anything but "1" (a hand-edited file among them) is off: an option stays as it starts
// unless the window itself turned it on.
bool ReadSwitch(const std::wstring& File, const wchar_t* Key) {
  // A missing key reads as empty text and so gives false, whatever value TWindowChoices starts
  // with.
  return ReadProfileValue(File, Section, Key) == "1";
}

void WriteSwitch(const std::wstring& File, const wchar_t* Key, bool On) {
  WriteProfileValue(File, Section, Key, On ? "1" : "0");
}

} // namespace

TWindowChoices ReadRememberedOptions(const std::wstring& File) {
  TWindowChoices choices;
  if (File.empty())
    return choices;
  choices.KeepLayout = ReadSwitch(File, KeepLayoutKey);
  const std::string language = ReadProfileValue(File, Section, LanguageKey);
  // Unlike the switches, an empty language leaves the default in place, so a missing key cannot
  // blank the language box.
  if (!language.empty())
    choices.Language = language;
  choices.AcrossFiles = ReadSwitch(File, AcrossFilesKey);
  choices.KeepGoing = ReadSwitch(File, KeepGoingKey);
  return choices;
}

void WriteRememberedOptions(const std::wstring& File, const TWindowChoices& Choices) {
  if (File.empty())
    return;
  // Reading and writing share the key constants; renaming one makes values already kept under the
  // old name read as missing.
  WriteSwitch(File, KeepLayoutKey, Choices.KeepLayout);
  WriteProfileValue(File, Section, LanguageKey, Choices.Language);
  WriteSwitch(File, AcrossFilesKey, Choices.AcrossFiles);
  WriteSwitch(File, KeepGoingKey, Choices.KeepGoing);
}

} // namespace tagcarry
