/*
 * Runs the carry-over on small folder trees and checks what it returns, logs, shows in boxes and
 * leaves on disk. Fixture tests start from the tree that SetUp writes, change folders, files or
 * links in it, call Run and compare the recorded Log, Messages, Warnings and Stats with what is
 * expected. Many refusals are also checked for leaving the disk alone, by comparing tree snapshots
 * or by looking for a folder that must not appear. Loops that compare Messages clear them before
 * each run, while the log is cleared by the run itself.
 */
#include "carryover/run/RunCommand.h"
#include "platform/Streams.h"
#include "support/CarryOverFixture.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// Shown for any overlap of the result folder with a source, whether found in the text of the paths
// or through links. It is compared whole, so a changed word or mark in the program's text fails
// these tests.
const std::string PlacementMessage = "Результат должен размещаться отдельно от источника!!!";
// The whole log of a run refused over its folders: the finishing line still comes, with no file
// line before it.
const std::vector<std::string> OnlyFinish = {"Finish!"};

class RunCommandTest : public TCarryOverFixture {
protected:
  // The parameterized classes below inherit this, so the sources stand before a case puts its
  // links among them.
  void SetUp() override { WriteSmallMod(); }
};

} // namespace

TEST_F(RunCommandTest, ClearsTheLogWalksAndFinishes) {
  // The whole log is compared below, so a run that only appended would fail on this line.
  Log = {"left from an earlier run"};
  TRunFolders folders{Tree.Path("new"), Tree.Path("old"), Tree.Path("result")};
  EXPECT_EQ(Run(folders), TRunResult::Finished);
  ASSERT_FALSE(Failure);
  // The trailing "/" is added where the user sees it.
  EXPECT_EQ(Slashed(folders.NewDir), NewDir());
  EXPECT_EQ(Slashed(folders.OldDir), OldDir());
  EXPECT_EQ(Slashed(folders.ResultDir), ResultDir());
  // The merged a.xml is reported line by line, while readme.txt is copied without a line; only its
  // bytes and FilesCopied tell of the copy.
  EXPECT_EQ(Log, (std::vector<std::string>{
                     "Обрабатываю файл: " + NewDir() + "data/a.xml",
                     "В старой версии: a.xml найдено 1 тегов",
                     "Изменены 1 тегов",
                     "Результат: " + ResultDir() + "data/a.xml  .....ok",
                     "",
                     "Finish!",
                 }));
  EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "copied\n");
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(Warnings.empty());
  EXPECT_EQ(Stats.FilesMerged, 1);
  EXPECT_EQ(Stats.FilesCopied, 1);
  EXPECT_EQ(Stats.ListsChanged, 1);
}

TEST_F(RunCommandTest, MissingNewOrOldFolderIsRefusedBeforeAnythingIsCreated) {
  const struct {
    const char* Name;
    const char* Missing; // removed from the tree, or replaced by a file
    bool File;
    const char* Message;
  } cases[] = {{"new folder missing", "new", false, "the new version folder does not exist: "},
               {"new folder is a file", "new", true, "the new version folder does not exist: "},
               {"old folder missing", "old", false, "the old version folder does not exist: "},
               {"old folder is a file", "old", true, "the old version folder does not exist: "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Restores the source folder that the previous case took away.
    WriteSmallMod();
    // With no result folder before the run, finding one afterwards can only mean that this run
    // made it.
    fs::remove_all(Tree.Path("result"));
    fs::remove_all(Tree.Path(c.Missing));
    if (c.File)
      Tree.Write(c.Missing, "not a folder");
    // Messages pile up over runs, and the comparison below expects exactly one.
    Messages.clear();
    EXPECT_EQ(Run(), TRunResult::Refused);
    EXPECT_EQ(Log, OnlyFinish);
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message + Tree.Path(c.Missing)});
    EXPECT_FALSE(fs::exists(Tree.Path("result")));
    // In the cases with a file, this clears the name again, so that the next WriteSmallMod can
    // make a folder there.
    fs::remove_all(Tree.Path(c.Missing));
  }
}

TEST(DefaultRunFoldersTest, LieBelowTheCurrentDirectory) {
  const TRunFolders folders = DefaultRunFolders("/home/u");
  EXPECT_EQ(Slashed(folders.NewDir), "/home/u/Новая версия мода/");
  EXPECT_EQ(Slashed(folders.OldDir), "/home/u/Старая версия мода/");
  EXPECT_EQ(Slashed(folders.ResultDir), "/home/u/Результат/");
  // The folder name is joined on with a "/" whatever the directory ends in, so the root gives two
  // slashes where "/home/u" gives one.
  EXPECT_EQ(Slashed(DefaultRunFolders("/").ResultDir), "//Результат/");
}

// Folders of a refused run, relative to the tree; "~" stands for the tree itself.
struct TRefusalCase {
  const char* Name;
  const char* New;
  const char* Old;
  const char* Result;
  const char* Link; // "name=target" made in the tree before the run, or ""
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TRefusalCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class RefusalTest : public RunCommandTest, public ::testing::WithParamInterface<TRefusalCase> {
protected:
  std::string InTree(const std::string& Text) const {
    // rfind from position 0 can match only at the very start. "~/old/res" becomes the root plus
    // "/old/res", "~" alone becomes the root, and a path without the mark, such as the relative
    // "old", stays as it is.
    return Text.rfind('~', 0) == 0 ? Tree.Root() + Text.substr(1) : Text;
  }
};

TEST_P(RefusalTest, RefusesBeforeCreatingAnything) {
  const TRefusalCase& c = GetParam();
  const std::string link = c.Link;
  // Skips only the cases that need a link; the rest run on Windows too.
  if (!link.empty())
    SKIP_ON_WINDOWS("makes a symbolic link to a folder");
  // Cuts at the first "=": "~/alias=~/old" makes a link named alias in the tree that leads to its
  // old folder.
  if (!link.empty())
    fs::create_directory_symlink(InTree(link.substr(link.find('=') + 1)),
                                 InTree(link.substr(0, link.find('='))));
  TRunFolders folders{InTree(c.New), InTree(c.Old), InTree(c.Result)};
  // Taken after the link is made, so the link counts as part of the tree that the run must leave
  // alone.
  const TTreeSnapshot before = Snapshot(Tree.Root());
  EXPECT_EQ(Run(folders), TRunResult::Refused);
  ASSERT_FALSE(Failure);
  EXPECT_EQ(Log, OnlyFinish);
  EXPECT_EQ(Messages, std::vector<std::string>{PlacementMessage});
  EXPECT_TRUE(Warnings.empty());
  EXPECT_EQ(Snapshot(Tree.Root()), before);
  EXPECT_EQ(Slashed(folders.ResultDir).back(), '/');
}

// The first two cases overlap in their text: "old/" stands as a whole folder in "~/x/old/res/",
// which is enough for a refusal even though the relative "old" need not be that folder. Others
// show only once paths are resolved: "~/new/../old/." comes out as "~/old", and "~/alias/res" lies
// in old through the link.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        TRefusalCase{"ResultTextContainsOldText", "~/new", "~/old", "~/old/res", ""},
        TRefusalCase{"OldTextAnywhereInResult", "~/new", "old", "~/x/old/res", ""},
        TRefusalCase{"ResultIsNew", "~/new", "~/old", "~/new/", ""},
        TRefusalCase{"ResultInsideNew", "~/new", "~/old", "~/new/data/res", ""},
        TRefusalCase{"NewInsideResult", "~/new", "~/old", "~", ""},
        TRefusalCase{"ResultIsOldSpelledOtherwise", "~/new", "~/old", "~/new/../old/.", ""},
        TRefusalCase{"OldInsideResult", "~/new", "~/old/inner", "~/old", ""},
        TRefusalCase{"ResultInsideOldThroughALink", "~/new", "~/old", "~/alias/res",
                     "~/alias=~/old"},
        TRefusalCase{"ResultIsALinkToNew", "~/new", "~/old", "~/alias", "~/alias=~/new"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The counterpart of OldTextAnywhereInResult: there "old/" follows a "/", here "v1/" follows a
// "-", so the text match must respect where a folder name begins.
TEST_F(RunCommandTest, OldFolderNameInsideAResultFolderNameIsNoRefusal) {
  // "v1/" stands in "out-v1/", but not as a folder of its own.
  Tree.Write("v2/a.txt", "a\n");
  Tree.Folder("v1");
  const fs::path before = fs::current_path();
  // The three folders are given as relative paths, which the system reads from the current
  // directory.
  fs::current_path(Tree.Root());
  TRunFolders folders{"v2", "v1", "out-v1"};
  const TRunResult result = Run(folders);
  // The current directory belongs to the whole process, so it is set back before any check and
  // before other tests run.
  fs::current_path(before);
  EXPECT_EQ(result, TRunResult::Finished);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(ReadBytes(Tree.Path("out-v1/a.txt")), "a\n");
}

TEST_F(RunCommandTest, EmptyPathsAreRefusedAsSuch) {
  // Each would be taken for the root folder once its delimiter is added.
  const struct {
    const char* Name;
    TRunFolders Folders;
  } cases[] = {{"new version", {"", OldDir(), ResultDir()}},
               {"old version", {NewDir(), "", ResultDir()}},
               {"result", {NewDir(), OldDir(), ""}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Messages.clear();
    TRunFolders folders = c.Folders;
    EXPECT_EQ(Run(folders), TRunResult::Refused);
    // The box must say that the path is empty, not that a folder is missing, and must name the one
    // of the three that was left out.
    EXPECT_EQ(Messages, std::vector<std::string>{std::string("the ") + c.Name +
                                                 " folder is not given: its path is empty"});
  }
}

TEST_F(RunCommandTest, AResultPathTheSystemCannotTakeIsRefusedWithItsReason) {
  SKIP_ON_WINDOWS("the system's reason for a name too long differs there");
  // A single name of 300 bytes is over the 255 that common file systems allow, so looking at the
  // folder fails with an error that differs from "not there".
  const std::string tooLong = Tree.Path(std::string(300, 'r'));
  TRunFolders folders{NewDir(), OldDir(), tooLong};
  const TTreeSnapshot before = Snapshot(Tree.Root());
  EXPECT_EQ(Run(folders), TRunResult::Refused);
  EXPECT_EQ(Messages, std::vector<std::string>{"cannot look at the result folder " + tooLong +
                                               ": File name too long"});
  EXPECT_EQ(Snapshot(Tree.Root()), before);
}

TEST_F(RunCommandTest, RefusesResultFoldersSpelledInAnotherLetterCase) {
  SKIP_UNLESS_WINDOWS("names ignore letter case on Windows file systems only");
  // The textual check alone would pass each of these; the folders are the same ones.
  for (const std::string result : {"NEW", "New/Out", "OLD/Out"}) {
    Messages.clear();
    // "NEW" is the new folder itself, while the other two would lie inside a source; the sources
    // keep their lower-case spelling.
    TRunFolders folders{NewDir(), OldDir(), Tree.Path(result)};
    const TTreeSnapshot before = Snapshot(Tree.Root());
    EXPECT_EQ(Run(folders), TRunResult::Refused) << result;
    EXPECT_EQ(Messages, std::vector<std::string>{PlacementMessage}) << result;
    EXPECT_EQ(Snapshot(Tree.Root()), before) << result;
  }
}

TEST_F(RunCommandTest, CarriesOverIntoPathsLongerThanTheOldWindowsLimit) {
  // Windows' plain paths end at 260 characters (248 for a folder); the result folder and
  // every result path below are longer, the sources are not. The results are read back
  // through the program's own streams, which take such paths on every system.
  const std::string deep(120, 'd');
  Tree.Write("new/" + deep + "/a.xml", RecordsXml({{"k", ""}}));
  Tree.Write("new/" + deep + "/readme.txt", "copied\n");
  // Only the parent of 100 characters is made here. The result folder itself is left to the run,
  // which creates that one level.
  const std::string result = Tree.Folder(std::string(100, 'p')) + "/" + std::string(150, 'r');
  // Even without the tree's root this is 100 + 1 + 150 + 1 + 120 + 1 = 373 characters, so the
  // limit is passed wherever the tree lies.
  ASSERT_GT(result.size() + 1 + deep.size() + 1, 260u);
  const auto readBack = [&](const std::string& Relative) {
    TMemoryStream stream;
    stream.LoadFromFile(result + "/" + deep + "/" + Relative);
    std::string storage;
    // Copied into a string of its own, because storage ends with the call.
    return std::string(stream.ReadRest(storage));
  };
  for (const std::string oldText : {"Old", "Newer"}) { // the second run refreshes a.xml
    Tree.Write("old/" + deep + "/a.xml", RecordsXml({{"k", oldText}}));
    TRunFolders folders{NewDir(), OldDir(), result};
    ASSERT_EQ(Run(folders), TRunResult::Finished) << oldText;
    ASSERT_FALSE(Failure) << oldText;
    EXPECT_NE(readBack("a.xml").find("<Russian>" + oldText + "</Russian>"), std::string::npos);
    EXPECT_EQ(readBack("readme.txt"), "copied\n");
  }
}

TEST_F(RunCommandTest, ResultFolderIsCreatedOneLevelOnly) {
  // A missing parent, and a file where the folder should be: the details name the folder
  // and the system's reason.
  const struct {
    std::string Result, Reason;
  } cases[] = {
      {Tree.Path("missing/res"), SystemReason("No such file or directory", WinPathNotFound)},
      {Tree.Write("file", ""), SystemReason("File exists", WinAlreadyExists)}};
  for (const auto& c : cases) {
    Messages.clear();
    Warnings.clear();
    WarningDetails.clear();
    TRunFolders folders{NewDir(), OldDir(), c.Result};
    EXPECT_EQ(Run(folders), TRunResult::Refused);
    EXPECT_EQ(Log, OnlyFinish);
    // The box text stays the same for both causes; the path and the system's reason go into the
    // details.
    EXPECT_EQ(Warnings, std::vector<std::string>{"Cannot create directory"});
    EXPECT_EQ(WarningDetails,
              std::vector<std::string>{"cannot create " + c.Result + ": " + c.Reason});
    EXPECT_TRUE(Messages.empty());
  }
  // A run that also made missing parents would have left this folder behind.
  EXPECT_FALSE(fs::exists(Tree.Path("missing")));
}

TEST_F(RunCommandTest, AFailureEndsTheRunWithoutFinish) {
  // Tag is never closed, so the file is not well-formed XML and the run raises on it.
  Tree.Write("new/data/bad.xml", "<Texts><Tag>k</Texts>");
  Tree.Write("old/data/bad.xml", RecordsXml({{"k", "Old"}}));
  EXPECT_EQ(Run(), TRunResult::Refused); // the result is never set: the run raised
  const ERunFileFailure failure = CaughtFailure();
  EXPECT_EQ(failure.Path(), NewDir() + "data/bad.xml");
  ASSERT_FALSE(Log.empty());
  // The line is logged before the file fails, so the log ends with the name of the file at fault.
  EXPECT_EQ(Log.back(), "Обрабатываю файл: " + NewDir() + "data/bad.xml");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Finish!"), 0);
}

TEST_F(RunCommandTest, ASecondRunRefreshesMergedFilesOnly) {
  ASSERT_EQ(Run(), TRunResult::Finished);
  Tree.Write("new/readme.txt", "changed\n");
  Tree.Write("old/data/a.xml", RecordsXml({{"k", "Newer"}}));
  ASSERT_EQ(Run(), TRunResult::Finished);
  // A plain copy already in the result is kept, so the change in new does not reach it; a.xml is
  // merged again from the changed old text.
  EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "copied\n");
  EXPECT_NE(ReadBytes(ResultDir() + "data/a.xml").find("<Russian>Newer</Russian>"),
            std::string::npos);
}

// Links left in the result folder that lead into the sources must not be written through:
// a result file takes the place of a link, a result folder that leads into the sources
// ends the run.
struct TLinkedResultCase {
  const char* Name;
  const char* Link;        // relative to the result folder
  const char* Target;      // relative to the tree
  const char* FailingPath; // nullptr when the link is replaced and the run finishes
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TLinkedResultCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class LinkedResultTest : public RunCommandTest,
                         public ::testing::WithParamInterface<TLinkedResultCase> {};

TEST_P(LinkedResultTest, NeverWritesIntoTheSources) {
  SKIP_ON_WINDOWS("makes symbolic links");
  const TLinkedResultCase& c = GetParam();
  // Makes the folders above the link but not its own name: "data/a.xml" needs result/data, "data"
  // only result. The name must stay free, or creating the link fails.
  Tree.Folder(fs::path("result/" + std::string(c.Link)).parent_path().generic_string());
  fs::create_symlink(Tree.Path(c.Target), ResultDir() + c.Link);
  const TRunResult result = Run();
  if (!c.FailingPath) {
    ASSERT_FALSE(Failure);
    EXPECT_EQ(result, TRunResult::Finished);
    // symlink_status looks at the entry itself. Plain status would follow a link left in place and
    // report a regular file as well.
    EXPECT_EQ(fs::symlink_status(ResultDir() + c.Link).type(), fs::file_type::regular);
    return;
  }
  const ERunFileFailure failure = CaughtFailure();
  EXPECT_EQ(failure.Path(), ResultDir() + c.FailingPath);
  EXPECT_EQ(failure.Action(), TFileAction::Writing);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Finish!"), 0);
}

// A link where a folder belongs ends the run at result/data; a link where a file belongs gives way
// to a regular file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkedResultTest,
    ::testing::Values(TLinkedResultCase{"FolderIntoNew", "data", "new/data", "data"},
                      TLinkedResultCase{"FileIntoOld", "data/a.xml", "old/data/a.xml", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// Unlike a link into the sources, one that leads elsewhere does not end the run: the folder is
// passed over, logged and counted, and the other files are still written.
TEST_F(RunCommandTest, NeverWritesThroughALinkInsideTheResult) {
  SKIP_ON_WINDOWS("makes a symbolic link to a folder");
  // Planted in an earlier result; as root, it could lead to a system folder.
  Tree.Write("new/data/deeper/b.txt", "b\n");
  Tree.Folder("elsewhere");
  Tree.Folder("result");
  fs::create_directory_symlink(Tree.Path("elsewhere"), ResultDir() + "data");
  EXPECT_EQ(Run(), TRunResult::Finished);
  ASSERT_FALSE(Failure);
  EXPECT_TRUE(fs::is_empty(Tree.Path("elsewhere")));
  EXPECT_TRUE(fs::is_symlink(ResultDir() + "data"));
  // One failure for the linked folder, although both a.xml and deeper/b.txt would have gone below
  // it.
  EXPECT_EQ(Stats.Failures, 1);
  EXPECT_NE(std::find(Log.begin(), Log.end(),
                      "Не удалось записать: " + ResultDir() + "data (a link is in its place)"),
            Log.end());
  EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "copied\n");
}

TEST_F(RunCommandTest, NeverWalksTheResultThroughALink) {
  SKIP_ON_WINDOWS("makes a symbolic link to a folder");
  // Following this link would have the run read its own output as a source. In the result, "out"
  // must become a real folder with nothing in it.
  fs::create_directory_symlink(ResultDir(), NewDir() + "out");
  ASSERT_EQ(Run(), TRunResult::Finished);
  ASSERT_FALSE(Failure);
  EXPECT_TRUE(fs::is_directory(ResultDir() + "out"));
  EXPECT_TRUE(fs::is_empty(ResultDir() + "out"));
}

} // namespace tagcarry
