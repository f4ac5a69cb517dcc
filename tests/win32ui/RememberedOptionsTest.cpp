#include "ui/win32/RememberedOptions.h"

#include "platform/WideText.h"
#include "tests/support/TempTree.h"
#include "tests/win32ui/TestWindows.h"
#include "ui/win32/RememberedFolders.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

void ExpectChoices(const TWindowChoices& Expected, const TWindowChoices& Actual) {
  EXPECT_EQ(Expected.KeepLayout, Actual.KeepLayout);
  EXPECT_EQ(Expected.Language, Actual.Language);
  EXPECT_EQ(Expected.AcrossFiles, Actual.AcrossFiles);
  EXPECT_EQ(Expected.KeepGoing, Actual.KeepGoing);
}

} // namespace

// Each option comes back as written, each switch on its own, and a later write replaces
// the earlier one, in a file and folder that did not exist.
TEST(RememberedOptionsTest, OptionsComeBackAsWritten) {
  const TTempTree tree;
  const std::wstring file = Utf8ToWide(Backslashed(tree.Path("Настройки/tagcarry.ini")));
  const TWindowChoices written[] = {
      {true, "German", false, false},
      {false, "Russian", true, false},
      {false, " Русский ", false, true},
      {true, "Polish", true, true},
      {},
  };
  for (const TWindowChoices& choices : written) {
    SCOPED_TRACE(choices.Language);
    WriteRememberedOptions(file, choices);
    ExpectChoices(choices, ReadRememberedOptions(file));
  }
}

// A settings file from before the options were kept (folders only), a missing file and no
// file at all give the options as a new window starts.
TEST(RememberedOptionsTest, NothingRememberedGivesTheStartingOptions) {
  const TTempTree tree;
  const std::wstring file = Utf8ToWide(Backslashed(tree.Path("tagcarry.ini")));
  ExpectChoices({}, ReadRememberedOptions(file));
  WriteRememberedFolders(file, {"C:\\Новая\\", "C:\\Старая\\", "C:\\Результат\\"});
  ExpectChoices({}, ReadRememberedOptions(file));
  ExpectChoices({}, ReadRememberedOptions(L""));
}

// The two sections share one file: writing either keeps the other.
TEST(RememberedOptionsTest, OptionsAndFoldersKeepEachOther) {
  const TTempTree tree;
  const std::wstring file = Utf8ToWide(Backslashed(tree.Path("tagcarry.ini")));
  const TRunFolders folders{"C:\\Моды\\Новая\\", "C:\\Моды\\Старая\\", "C:\\Моды\\Итог\\"};
  const TWindowChoices choices{true, "German", true, true};
  WriteRememberedFolders(file, folders);
  WriteRememberedOptions(file, choices);
  WriteRememberedFolders(file, folders);
  ExpectChoices(choices, ReadRememberedOptions(file));
  const TRunFolders read = ReadRememberedFolders(file);
  EXPECT_EQ(folders.NewDir, read.NewDir);
  EXPECT_EQ(folders.OldDir, read.OldDir);
  EXPECT_EQ(folders.ResultDir, read.ResultDir);
}

} // namespace tagcarry
