// Result trees laid out to lead writes into the sources: hard links and links to nowhere
// at the result files, and the sources themselves under another path (bind mounts). The
// fixture snapshots the new and old trees around every run.

#include "FaultRunFixture.h"

#include "carryover/report/ReportWriters.h"

#include <filesystem>

#include <sys/stat.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

const std::string Placement = "Результат должен размещаться отдельно от источника!!!";

bool HoldsSword(const std::string& Path) {
  return ReadBytes(Path).find("<Russian>" + Sword + "</Russian>") != std::string::npos;
}

// A regular file with no other name.
bool StandsAlone(const std::string& Path) {
  struct stat info {};
  return ::lstat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
}

} // namespace

TEST_F(TFaultRun, HardLinksAndLinksToNowhereInTheResultAreReplaced) {
  // As left by "cp -al old result" and "cp -al new result", and by a planted link.
  Scratch.Write("new/a.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
  Scratch.Write("new/b.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/b.xml", RecordsXml({{"k", Sword}}, Windows1251));
  Scratch.Write("new/c.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/c.xml", RecordsXml({{"k", Sword}}, Windows1251));
  Scratch.Write("new/notes.txt", "notes\n");
  Scratch.Folder("result");
  fs::create_hard_link(OldPath("a.xml"), ResultPath("a.xml"));
  fs::create_hard_link(NewPath("b.xml"), ResultPath("b.xml"));
  Scratch.Link("result/c.xml", OldPath("planted.xml"));
  Scratch.Link("result/notes.txt", OldPath("planted.txt"));

  // A copy never replaces a link, and writes nothing through it; the file missing from the
  // result is a failure.
  ExpectFinishedWithFailures(
      Run(), {"Не удалось записать: " + ResultPath("notes.txt") + " (a link is in its place)"});
  for (const char* merged : {"a.xml", "b.xml", "c.xml"}) {
    EXPECT_TRUE(StandsAlone(ResultPath(merged))) << merged;
    EXPECT_TRUE(HoldsSword(ResultPath(merged))) << merged;
  }
  EXPECT_TRUE(fs::is_symlink(ResultPath("notes.txt")));
}

TEST_F(TFaultRun, SourcesUnderAnotherPathAreRefused) {
  if (!MountsPossibleInChild())
    GTEST_SKIP() << "bind mounts cannot be made here";
  Scratch.Write("new/a.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
  Scratch.Write("old/sub/b.txt", "b\n");
  Scratch.Folder("result");
  Scratch.Folder("alias");
  const struct {
    const char* Name;
    const char* Source; // mounted at Target in the child
    const char* Target;
    const char* Result; // the result folder given to the run
  } cases[] = {{"the old folder mounted at the result", "old", "result", "result"},
               {"the new folder mounted at the result", "new", "result", "result"},
               {"an old sub-folder mounted at the result", "old/sub", "result", "result"},
               {"the result inside the old folder through a mount", "", "alias", "alias/old/res"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = *c.Source ? Scratch.Path(c.Source) : Scratch.Root();
    const std::string target = Scratch.Path(c.Target);
    const TChildOutcome outcome =
        RunOn({Scratch.Path("new"), Scratch.Path("old"), Scratch.Path(c.Result)}, [&] {
          if (!BindMountInChild(source, target, false))
            ::_exit(121);
        });
    EXPECT_EQ(outcome.ExitStatus, 2) << outcome.Err;
    EXPECT_EQ(outcome.Out, "Finish!\n");
    EXPECT_EQ(outcome.Err, "tagcarry: " + Placement + "\n");
  }
}

TEST_F(TFaultRun, AResultFolderThatIsASourceFolderIsNeverWritten) {
  if (!MountsPossibleInChild())
    GTEST_SKIP() << "bind mounts cannot be made here";
  // The last is no counterpart of the folder it stands for: only its identity gives it away.
  for (const char* mounted : {"new/sub", "old/sub", "old/other"}) {
    SCOPED_TRACE(std::string("result/sub is ") + mounted);
    fs::remove_all(Scratch.Path("result"));
    Scratch.Write("new/sub/a.xml", RecordsXml({{"k", ""}}, Windows1251));
    Scratch.Write("new/sub/notes.txt", "notes\n");
    Scratch.Write("old/sub/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
    Scratch.Write("old/other/a.xml", "kept\n");
    Scratch.Folder("result/sub");
    const std::string source = Scratch.Path(mounted);
    const TChildOutcome outcome = Run([&] {
      if (!BindMountInChild(source, ResultPath("sub"), false))
        ::_exit(121);
    });
    const std::string target = ResultPath("sub");
    EXPECT_EQ(outcome.ExitStatus, 1) << outcome.Err;
    EXPECT_EQ(outcome.LastErrLine(), "tagcarry: Cannot write \"" + target +
                                         "\": it leads into the new or old version folder.");
  }
}

TEST_F(TFaultRun, AReportFolderSwappedDuringTheRunForALinkIntoNewIsNotWrittenThrough) {
  // The report's place is judged before the run and the report written after it; between
  // the two, its folder is put aside and a link into the new version takes its place.
  Scratch.Folder("new");
  Scratch.Folder("reports");
  const TTreeSnapshot before = Snapshot(Scratch.Path("new"));
  const TReportTarget target = OpenReportTarget(Scratch.Path("reports/r.csv"));
  fs::rename(Scratch.Path("reports"), Scratch.Path("aside"));
  fs::create_directory_symlink(NewPath(""), Scratch.Path("reports"));
  WriteReport(target, {}, TRecordNames{});
  EXPECT_TRUE(fs::is_regular_file(Scratch.Path("aside/r.csv")));
  EXPECT_EQ(Snapshot(Scratch.Path("new")), before);
}

} // namespace tagcarry
