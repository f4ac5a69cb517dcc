#include "ui/win32/LanguageList.h"

#include "platform/WideText.h"

namespace tagcarry {

void FillLanguageList(HWND Combo, const std::vector<std::string>& Languages) {
  // Emptying the list empties the box as well.
  const int length = ::GetWindowTextLengthW(Combo);
  std::wstring typed(static_cast<std::size_t>(length) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(::GetWindowTextW(Combo, typed.data(), length + 1)));
  ::SendMessageW(Combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& language : Languages)
    // An empty name is no language to choose (an XML comment among a record's elements
    // reads as one).
    if (!language.empty())
      ::SendMessageW(Combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Utf8ToWide(language).c_str()));
  ::SetWindowTextW(Combo, typed.c_str());
}

std::string ChosenLanguage(const std::string& BoxText) {
  const char* spaces = " \t";
  const std::size_t first = BoxText.find_first_not_of(spaces);
  if (first == std::string::npos)
    return "Russian";
  return BoxText.substr(first, BoxText.find_last_not_of(spaces) - first + 1);
}

} // namespace tagcarry
