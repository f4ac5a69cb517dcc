#include "ui/win32/LanguageList.h"

#include "platform/WideText.h"
#include "tests/win32ui/TestWindows.h"
#include "ui/win32/Unit1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tagcarry {

namespace {

std::vector<std::string> ListOf(HWND Combo) {
  std::vector<std::string> items;
  const auto count = ::SendMessageW(Combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::wstring item(static_cast<std::size_t>(::SendMessageW(Combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                      L'\0');
    item.resize(static_cast<std::size_t>(
        ::SendMessageW(Combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
    items.push_back(WideToUtf8(item));
  }
  return items;
}

} // namespace

// Each drop-down shows the languages of that moment in their order, once each and none
// empty, and leaves the language typed into the box as it was, also one not in the list.
TEST(LanguageListTest, FillingReplacesTheListAndKeepsTheTypedLanguage) {
  SKIP_WITHOUT_WINDOWS();
  const HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", CBS_DROPDOWN, 0, 0, 100, 200, nullptr,
                                       nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(nullptr, combo);
  // A std::string: with a plain literal the system's ANSI SetWindowText would be chosen.
  const std::string typed = "Украинский";
  SetWindowText(combo, typed);
  const std::vector<std::string> first{"Russian", "German", "Polish"};
  FillLanguageList(combo, first);
  EXPECT_EQ(first, ListOf(combo));
  EXPECT_EQ(typed, WindowText(combo));

  SetWindowText(combo, std::string("German"));
  FillLanguageList(combo, {"Russian", "", "French"});
  EXPECT_EQ((std::vector<std::string>{"Russian", "French"}), ListOf(combo));
  EXPECT_EQ("German", WindowText(combo));
  ::DestroyWindow(combo);
}

TEST(LanguageListTest, ChosenLanguageIsTheBoxTextOrRussian) {
  const std::pair<std::string, std::string> cases[] = {
      {"German", "German"}, {"  German\t", "German"}, {"Old Norse", "Old Norse"},
      {"", "Russian"},      {" \t ", "Russian"},
  };
  for (const auto& [box, language] : cases)
    EXPECT_EQ(language, ChosenLanguage(box)) << "box: \"" << box << "\"";
}

} // namespace tagcarry
