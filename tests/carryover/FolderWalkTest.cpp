/*
 * Checks on real folder trees what a walk over the new version leaves in the result folder and in
 * the log. A test first lays out files under new, old and sometimes result, then runs WalkFolder
 * through Walk, and last compares bytes, log lines and counters. Log, Stats and Failure are
 * inherited from the fixture and tell something only after the walk. The closing test differs: it
 * asks CountWalkFiles for a number and walks nothing.
 */
#include "carryover/run/FolderWalk.h"
#include "support/CarryOverFixture.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// The CR LF ending makes a copy that altered line ends fail the byte comparison in Copied.
const std::string Plain = "not a record file\r\n";

class FolderWalkTest : public TCarryOverFixture {
protected:
  void SetUp() override {
    Tree.Folder("new");
    Tree.Folder("old");
    Tree.Folder("result");
  }

  // Returns void because the ASSERT_ macros demand it; a failure here leaves this helper, not the
  // test that called it.
  void Walk() {
    Around(NewDir(), [&] { WalkFolder(RunState(), NewDir()); });
    ASSERT_FALSE(Failure);
  }

  // Writes a record file into both versions: empty new text, old text "Old".
  void Pair(const std::string& Rel) {
    Tree.Write("new/" + Rel, RecordsXml({{"k", ""}}));
    Tree.Write("old/" + Rel, RecordsXml({{"k", "Old"}}));
  }

  // Pair leaves the new text empty, so "Old" in the result can have come only from the old
  // version.
  bool Merged(const std::string& Rel) const {
    return ReadBytes(ResultDir() + Rel).find("<Russian>Old</Russian>") != std::string::npos;
  }

  bool Copied(const std::string& Rel) const {
    return ReadBytes(ResultDir() + Rel) == ReadBytes(NewDir() + Rel);
  }

  bool Logged(const std::string& Line) const {
    return std::find(Log.begin(), Log.end(), Line) != Log.end();
  }

  // The "no counterpart" line of a file, followed by an empty line.
  bool LoggedAsUnchanged(const std::string& Rel) const {
    // The order of the checks below matters: the iterator and its successor are compared with the
    // end before the successor is read.
    const auto it =
        std::find(Log.begin(), Log.end(),
                  "В старой версии xml-файла " + NewDir() + Rel + " изменений не было!");
    return it != Log.end() && it + 1 != Log.end() && it[1].empty();
  }
};

} // namespace

// A counterpart means an old regular file at the same relative path. The name has to end in ".xml"
// in lower case, and a folder such as "x.xml" is still walked as a folder.
TEST_F(FolderWalkTest, MergesExactlyTheXmlFilesWithAnOldCounterpart) {
  Pair("a.b.xml");
  Pair(".xml");
  Pair("x.xml/inner.xml");
  Pair("sub/deep/rec.xml");
  // This file and "a.xml.bak" do have old texts, so a merge by mistake would show as a difference
  // from the new bytes.
  Pair("Texts.XML");
  Pair("a.xml.bak");
  Tree.Write("new/lonely.xml", RecordsXml({{"k", ""}}));
  Tree.Write("new/dir-in-old.xml", RecordsXml({{"k", ""}}));
  // A folder at the old path is no counterpart, so the new file of that name is treated like
  // "lonely.xml".
  Tree.Folder("old/dir-in-old.xml");
  Tree.Write("new/.hidden", Plain);
  Tree.Write("new/noext", Plain);
  Tree.Folder("new/empty");
  Walk();

  for (const char* rel : {"a.b.xml", ".xml", "x.xml/inner.xml", "sub/deep/rec.xml"}) {
    EXPECT_TRUE(Merged(rel)) << rel;
    EXPECT_TRUE(Logged("Обрабатываю файл: " + NewDir() + rel)) << rel;
  }
  for (const char* rel :
       {"Texts.XML", "a.xml.bak", "lonely.xml", "dir-in-old.xml", ".hidden", "noext"})
    EXPECT_TRUE(Copied(rel)) << rel;
  EXPECT_TRUE(LoggedAsUnchanged("lonely.xml"));
  EXPECT_TRUE(LoggedAsUnchanged("dir-in-old.xml"));
  EXPECT_FALSE(LoggedAsUnchanged("Texts.XML"));
  EXPECT_TRUE(fs::is_directory(ResultDir() + "empty"));
  EXPECT_TRUE(fs::is_empty(ResultDir() + "empty"));
  // Four merged files log five lines each and the two XML files without a counterpart two each
  // (the message and an empty line), 24 in all. Plain copies and folders add none.
  EXPECT_EQ(Log.size(), 4 * 5 + 2 * 2u);
  // Files and folders that only the old version has do not reach the result.
  Tree.Write("old/only-old.txt", Plain);
  EXPECT_FALSE(fs::exists(ResultDir() + "only-old.txt"));
}

// A merged file overwrites what the result holds, while a file that would be copied gives way to a
// different one already there.
TEST_F(FolderWalkTest, RewritesMergedResultsAndLeavesEarlierCopiesAlone) {
  Pair("a.xml");
  Tree.Write("new/lonely.xml", RecordsXml({{"k", "new"}}));
  Tree.Write("new/readme.txt", Plain);
  Tree.Write("result/a.xml", "stale");
  Tree.Write("result/lonely.xml", "kept");
  Tree.Write("result/readme.txt", "kept too");
  Walk();
  EXPECT_TRUE(Merged("a.xml"));
  EXPECT_EQ(ReadBytes(ResultDir() + "lonely.xml"), "kept");
  EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "kept too");
  EXPECT_TRUE(LoggedAsUnchanged("lonely.xml"));
  // Kept, but told: the result is not the new version there.
  for (const char* rel : {"lonely.xml", "readme.txt"})
    EXPECT_TRUE(Logged("Не заменён: " + ResultDir() + rel + " (в результате другой файл)")) << rel;
  // Counts "lonely.xml" and "readme.txt"; the rewritten "a.xml" is not among them, and keeping a
  // file is not a failure.
  EXPECT_EQ(Stats.FilesNotReplaced, 2);
  EXPECT_EQ(Stats.Failures, 0);
}

// The two sides differ: a new file without a root element is copied even though the old one has
// records, while an empty old file still leads to a merge, with 0 tags found.
TEST_F(FolderWalkTest, NewFilesWithoutARootElementAreCopiedAsTheyAre) {
  for (const auto& [name, bytes] : {std::pair{"empty.xml", ""}, {"blank.xml", " \r\n\t\r\n"}}) {
    Tree.Write(std::string("new/") + name, bytes);
    Tree.Write(std::string("old/") + name, RecordsXml({{"k", "Old"}}));
  }
  // An empty old file is still one without records.
  Tree.Write("new/old-empty.xml", RecordsXml({{"k", ""}}));
  Tree.Write("old/old-empty.xml", "");
  Walk();
  for (const char* rel : {"empty.xml", "blank.xml"}) {
    EXPECT_TRUE(Copied(rel)) << rel;
    EXPECT_TRUE(LoggedAsUnchanged(rel)) << rel;
    EXPECT_FALSE(Logged("Обрабатываю файл: " + NewDir() + rel)) << rel;
  }
  EXPECT_TRUE(Logged("В старой версии: old-empty.xml найдено 0 тегов"));
  EXPECT_EQ(Stats.FilesCopied, 2);
  EXPECT_EQ(Stats.FilesMerged, 1);
}

TEST_F(FolderWalkTest, FollowsLinksButNeverWalksBackUpTheTree) {
  SKIP_ON_WINDOWS("makes symbolic links");
  Pair("sub/a.xml");
  // The target is relative to the link's own folder, so "sub/up" leads back to the new folder
  // itself; following it would never end.
  fs::create_directory_symlink("..", NewDir() + "sub/up");
  // Reaches "sub" a second time, and with it "up", so "again/up" also points to a folder already
  // being walked and must stay empty.
  fs::create_directory_symlink(NewDir() + "sub", NewDir() + "again");
  fs::create_symlink(NewDir() + "sub/a.xml", NewDir() + "link.txt");
  fs::create_symlink("nowhere", NewDir() + "dangling.txt");
  Walk();
  EXPECT_TRUE(Merged("sub/a.xml"));
  // A link to a sibling folder is walked like a folder (the old version has no "again").
  EXPECT_TRUE(LoggedAsUnchanged("again/a.xml"));
  EXPECT_TRUE(Copied("again/a.xml"));
  EXPECT_TRUE(fs::is_directory(ResultDir() + "sub/up"));
  EXPECT_TRUE(fs::is_empty(ResultDir() + "sub/up"));
  EXPECT_TRUE(fs::is_empty(ResultDir() + "again/up"));
  EXPECT_EQ(ReadBytes(ResultDir() + "link.txt"), ReadBytes(NewDir() + "sub/a.xml"));
  // Asks for the status of the link itself: plain fs::exists follows links and would say false
  // even if a dangling link had been recreated in the result.
  EXPECT_FALSE(fs::exists(fs::symlink_status(ResultDir() + "dangling.txt")));
}

// Opening a pipe for reading blocks until a writer comes, so a walk that opened one would hang
// here instead of failing.
TEST_F(FolderWalkTest, PassesOverPipesWithoutOpeningThem) {
  SKIP_ON_WINDOWS("makes named pipes");
  ASSERT_EQ(::mkfifo((NewDir() + "pipe.xml").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((NewDir() + "pipe.txt").c_str(), 0600), 0);
  Tree.Write("new/a.xml", RecordsXml({{"k", ""}}));
  ASSERT_EQ(::mkfifo((OldDir() + "a.xml").c_str(), 0600), 0); // a pipe counts as missing
  Walk();
  EXPECT_FALSE(fs::exists(ResultDir() + "pipe.xml"));
  EXPECT_FALSE(fs::exists(ResultDir() + "pipe.txt"));
  EXPECT_TRUE(LoggedAsUnchanged("a.xml"));
  EXPECT_TRUE(Copied("a.xml"));
}

TEST_F(FolderWalkTest, MissingNewFolderTouchesNothingAndIsTold) {
  // Removes only an empty folder, which holds because SetUp has just made it and nothing was
  // written into it.
  fs::remove(Tree.Path("new"));
  Walk();
  // Compares the whole log, so any further line would fail the test as well.
  EXPECT_EQ(Log, std::vector<std::string>{
                     "Не удалось прочитать: " + Tree.Path("new") + " (" +
                     SystemReason("No such file or directory", WinPathNotFound) + ")"});
  EXPECT_TRUE(fs::is_empty(ResultDir()));
}

TEST_F(FolderWalkTest, CountsTheFilesAWalkHandles) {
  SKIP_ON_WINDOWS("makes a symbolic link and a named pipe");
  Pair("a.xml");
  Pair("sub/b.xml");
  Tree.Write("new/sub/c.txt", Plain);
  fs::create_directory_symlink("..", NewDir() + "sub/up");
  ASSERT_EQ(::mkfifo((NewDir() + "pipe").c_str(), 0600), 0);
  // The three are "a.xml", "sub/b.xml" and "sub/c.txt"; the link back up the tree and the pipe do
  // not count.
  EXPECT_EQ(CountWalkFiles(NewDir(), ResultDir()), 3);
}

} // namespace tagcarry
