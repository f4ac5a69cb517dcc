#include "ui/win32/RememberedFolders.h"

#include "platform/WideText.h"
#include "tests/support/TempTree.h"
#include "tests/win32ui/TestWindows.h"

#include <gtest/gtest.h>

namespace tagcarry {

namespace {

void ExpectFolders(const TRunFolders& Expected, const TRunFolders& Actual) {
  EXPECT_EQ(Expected.NewDir, Actual.NewDir);
  EXPECT_EQ(Expected.OldDir, Actual.OldDir);
  EXPECT_EQ(Expected.ResultDir, Actual.ResultDir);
}

} // namespace

// The folders come back letter for letter from a file that did not exist, in a folder that
// did not exist either: Cyrillic, letters no single code page holds, a character beyond the
// 16-bit range, spaces at the ends and an empty box. A later write replaces the earlier.
TEST(RememberedFoldersTest, FoldersComeBackAsWritten) {
  const TTempTree tree;
  const std::wstring file = Utf8ToWide(Backslashed(tree.Path("Настройки/tagcarry.ini")));
  const TRunFolders first{"C:\\Моды\\Новая версия мода\\", " D:\\Ünïcode ✓ 模组 🎮 \\", ""};
  WriteRememberedFolders(file, first);
  ExpectFolders(first, ReadRememberedFolders(file));

  const TRunFolders second{"C:\\Моды\\Новая", "C:\\Моды\\Старая", "C:\\Моды\\Результат\\"};
  WriteRememberedFolders(file, second);
  ExpectFolders(second, ReadRememberedFolders(file));
}

TEST(RememberedFoldersTest, NothingRememberedReadsEmpty) {
  const TTempTree tree;
  ExpectFolders({}, ReadRememberedFolders(Utf8ToWide(Backslashed(tree.Path("none.ini")))));
  ExpectFolders({}, ReadRememberedFolders(L""));
}

TEST(RememberedFoldersTest, SettingsFileLiesInTheRoamingFolder) {
  const std::wstring file = RememberedFoldersFile();
  ASSERT_GE(file.size(), 22u);
  EXPECT_EQ(L"\\tagcarry\\tagcarry.ini", file.substr(file.size() - 22));
}

// Each box on its own: a remembered folder that still exists, else the default.
TEST(RememberedFoldersTest, StartFoldersAreTheRememberedOnesThatStillExist) {
  const TTempTree tree;
  const std::string kept = Backslashed(tree.Folder("Новая версия")) + "\\";
  const std::string gone = Backslashed(tree.Path("Удалённая")) + "\\";
  const std::string file = Backslashed(tree.Write("mod.txt", "x"));
  const TRunFolders defaults{"default new", "default old", "default result"};

  ExpectFolders({kept, "default old", "default result"}, StartFolders({kept, gone, ""}, defaults));
  ExpectFolders({"default new", kept, "default result"},
                StartFolders({file, kept, gone}, defaults));
  ExpectFolders(defaults, StartFolders({}, defaults));
}

} // namespace tagcarry
