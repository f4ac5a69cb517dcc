// Runs of tagcarry on trees that hold what the file system can throw at it: links that lead
// nowhere or round in circles, pipes, a file where a folder must go, files that cannot be
// read, a disk that fills up.

#include "FaultRunFixture.h"

#include "cli/CommandLine.h"

#include <filesystem>
#include <iostream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

std::string NotChangedLine(const std::string& NewFile) {
  return "В старой версии xml-файла " + NewFile + " изменений не было!";
}

} // namespace

TEST_F(TFaultRun, LinksThatLeadNowhere) {
  // A new file that is a dangling link is passed over; an old counterpart that is one is
  // missing, so the new file is copied.
  Scratch.Link("new/a.xml", "nowhere.xml");
  Scratch.Write("old/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
  const std::string b = Scratch.Write("new/b.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Link("old/b.xml", "nowhere.xml");

  const TChildOutcome outcome = Run();
  ExpectFinished(outcome);
  EXPECT_TRUE(LogHas(outcome, NotChangedLine(NewPath("b.xml"))));
  EXPECT_EQ(ReadBytes(ResultPath("b.xml")), ReadBytes(b));
  EXPECT_FALSE(fs::exists(fs::symlink_status(ResultPath("a.xml"))));
}

TEST_F(TFaultRun, FolderInOneTreeAndFileInTheOther) {
  // A new folder named like an XML file is walked; its old namesake, a file, is no folder
  // to look in. A new file whose old namesake is a folder has no counterpart.
  const std::string inner = Scratch.Write("new/x.xml/a.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/x.xml", RecordsXml({{"k", Sword}}, Windows1251));
  const std::string y = Scratch.Write("new/y.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/y.xml/a.xml", RecordsXml({{"k", Sword}}, Windows1251));

  const TChildOutcome outcome = Run();
  ExpectFinished(outcome);
  EXPECT_TRUE(LogHas(outcome, NotChangedLine(NewPath("x.xml/a.xml"))));
  EXPECT_TRUE(LogHas(outcome, NotChangedLine(NewPath("y.xml"))));
  EXPECT_EQ(ReadBytes(ResultPath("x.xml/a.xml")), ReadBytes(inner));
  EXPECT_EQ(ReadBytes(ResultPath("y.xml")), ReadBytes(y));
}

TEST_F(TFaultRun, UnreadableFileEndsTheRunNamingIt) {
  if (!PermissionsApplyInChild())
    GTEST_SKIP() << "file permissions cannot be made to apply here";
  for (const bool newSide : {true, false}) {
    SCOPED_TRACE(newSide ? "new file unreadable" : "old file unreadable");
    fs::remove_all(Scratch.Path("result"));
    const std::string newFile =
        Scratch.Write("new/data/a.xml", RecordsXml({{"k", ""}}, Windows1251));
    const std::string oldFile =
        Scratch.Write("old/data/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
    ::chmod(newFile.c_str(), newSide ? 0 : 0644);
    ::chmod(oldFile.c_str(), newSide ? 0644 : 0);
    const std::string locked = newSide ? newFile : oldFile;

    const TChildOutcome outcome = Run([] {
      if (!DropRootRights())
        ::_exit(120);
    });
    ExpectFailed(outcome, "Обрабатываю файл: " + newFile, "reading", locked,
                 "Cannot open file \"" + locked + "\". Permission denied");
    EXPECT_FALSE(fs::exists(ResultPath("data/a.xml")));
  }
}

TEST_F(TFaultRun, ResultPathBlocked) {
  const struct {
    const char* Name;
    const char* Blocker; // made in the result folder before the run
    bool BlockerIsFolder;
    const char* Reason;
  } cases[] = {{"a file where a folder must go", "sub", false, "Not a directory"},
               {"a folder where the result file must go", "sub/a.xml", true, "Is a directory"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Scratch.Path("result"));
    Scratch.Write("new/sub/a.xml", RecordsXml({{"k", ""}}, Windows1251));
    Scratch.Write("old/sub/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
    if (c.BlockerIsFolder)
      Scratch.Folder(std::string("result/") + c.Blocker);
    else
      Scratch.Write(std::string("result/") + c.Blocker, "blocker\n");
    const TTreeSnapshot blockerBefore = Snapshot(Scratch.Path("result"));

    const TChildOutcome outcome = Run();
    const std::string target = ResultPath("sub/a.xml");
    ExpectFailed(outcome, "Изменены 1 тегов", "writing", target,
                 "Cannot create file \"" + target + "\". " + c.Reason);
    EXPECT_EQ(Snapshot(Scratch.Path("result")), blockerBefore);
  }
}

TEST_F(TFaultRun, DiskFillsUpWhileAResultIsWritten) {
  // A file-size limit stands in for a full disk: a write past it fails with EFBIG.
  constexpr rlim_t Limit = 4096;
  std::vector<TRecord> records;
  for (int i = 0; i < 200; ++i)
    records.emplace_back("key" + std::to_string(i), i % 2 ? Sword : "");
  Scratch.Write("new/big.xml", RecordsXml(records, Windows1251));
  Scratch.Write("old/big.xml", RecordsXml({{"key1", "x"}}, Windows1251));

  const TChildOutcome outcome = Run([] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{Limit, Limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  const std::string target = ResultPath("big.xml");
  ExpectFailed(outcome, "Изменены 1 тегов", "writing", target,
               "Cannot write file \"" + target + "\". File too large");
}

TEST_F(TFaultRun, CopyThatCannotBeCompletedIsToldAndLeavesNothing) {
  constexpr rlim_t Limit = 4096;
  Scratch.Write("new/texture.dds", std::string(64 * 1024, '\x7f'));
  Scratch.Write("new/small.txt", "small\n");

  const TChildOutcome outcome = Run([] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{Limit, Limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  ExpectFinishedWithFailures(
      outcome, {"Не удалось записать: " + ResultPath("texture.dds") + " (File too large)"});
  EXPECT_FALSE(fs::exists(ResultPath("texture.dds")));
  EXPECT_EQ(ReadBytes(ResultPath("small.txt")), "small\n");
  EXPECT_EQ(Snapshot(Scratch.Path("result")).size(), 1u) << "a partial copy was left";
}

TEST_F(TFaultRun, PipesNamedLikeFilesAreNeverOpened) {
  Scratch.Folder("new");
  Scratch.Folder("old");
  ASSERT_EQ(::mkfifo(NewPath("p.xml").c_str(), 0644), 0);
  Scratch.Write("old/p.xml", RecordsXml({{"k", Sword}}, Windows1251));
  const std::string q = Scratch.Write("new/q.xml", RecordsXml({{"k", ""}}, Windows1251));
  ASSERT_EQ(::mkfifo(OldPath("q.xml").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(NewPath("notes.txt").c_str(), 0644), 0);

  const TChildOutcome outcome = Run({}, std::chrono::seconds(30));
  ExpectFinished(outcome);
  EXPECT_TRUE(LogHas(outcome, NotChangedLine(NewPath("q.xml"))));
  EXPECT_EQ(ReadBytes(ResultPath("q.xml")), ReadBytes(q));
  EXPECT_FALSE(fs::exists(ResultPath("p.xml")));
  EXPECT_FALSE(fs::exists(ResultPath("notes.txt")));
}

TEST_F(TFaultRun, LinkLoopsEndAndAreWalkedOnce) {
  const std::string a = Scratch.Write("new/sub/a.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Link("new/loop", ".");
  Scratch.Link("new/sub/up", "..");
  Scratch.Link("new/self.xml", "self.xml");
  Scratch.Write("old/self.xml", RecordsXml({{"k", Sword}}, Windows1251));
  // (An old counterpart that is a link to itself cannot be looked at: see
  // OldCounterpartThatCannotBeCheckedEndsTheRun.)

  const TChildOutcome outcome = Run({}, std::chrono::seconds(30));
  ExpectFinished(outcome);
  EXPECT_EQ(ReadBytes(ResultPath("sub/a.xml")), ReadBytes(a));
  EXPECT_FALSE(fs::exists(fs::symlink_status(ResultPath("self.xml"))));
  EXPECT_LT(Snapshot(Scratch.Path("result")).size(), 10u) << "a loop was walked round";
}

TEST_F(TFaultRun, ResultLinksIntoTheSourcesAreNeverWrittenThrough) {
  // A result file that is a link to the old file it was merged from: the result takes the
  // link's place.
  Scratch.Write("new/a.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("old/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
  Scratch.Link("result/a.xml", OldPath("a.xml"));
  ExpectFinished(Run());
  EXPECT_EQ(fs::symlink_status(ResultPath("a.xml")).type(), fs::file_type::regular);
  EXPECT_NE(ReadBytes(ResultPath("a.xml")).find("<Russian>" + Sword + "</Russian>"),
            std::string::npos);

  // A result folder that is a link to the new version's own folder.
  fs::remove_all(Scratch.Path("new"));
  fs::remove_all(Scratch.Path("old"));
  fs::remove_all(Scratch.Path("result"));
  Scratch.Write("new/sub/a.xml", RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Write("new/sub/notes.txt", "notes\n");
  Scratch.Write("old/sub/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
  Scratch.Link("result/sub", NewPath("sub"));
  const TChildOutcome outcome = Run();
  EXPECT_EQ(outcome.ExitStatus, 1);
  EXPECT_EQ(outcome.Out.find("Finish!"), std::string::npos);
  EXPECT_EQ(outcome.LastErrLine(), "tagcarry: Cannot write \"" + ResultPath("sub") +
                                       "\": it leads into the new or old version folder.");
}

TEST_F(TFaultRun, CopiesThatFindAnotherFileAreToldAndReplacedOnlyWhenAsked) {
  Scratch.Folder("old");
  Scratch.Write("new/same.txt", "same\n");
  Scratch.Write("new/changed.dds", "new bytes\n");
  Scratch.Write("new/folder.txt", "x\n");
  Scratch.Write("new/dangling.txt", "x\n");
  Scratch.Write("result/same.txt", "same\n");
  Scratch.Folder("result/folder.txt");
  Scratch.Link("result/dangling.txt", Scratch.Path("nowhere"));
  const std::vector<std::string> failures = {
      "Не удалось записать: " + ResultPath("folder.txt") + " (a folder is in its place)",
      "Не удалось записать: " + ResultPath("dangling.txt") + " (a link is in its place)"};
  const std::string notReplaced =
      "Не заменён: " + ResultPath("changed.dds") + " (в результате другой файл)";
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "--replace" : "no --replace");
    Scratch.Write("result/changed.dds", "stale\n");
    std::vector<std::string> args = {Scratch.Path("new"), Scratch.Path("old"),
                                     Scratch.Path("result")};
    if (replace)
      args.insert(args.begin(), "--replace");
    const TChildOutcome outcome =
        RunInChild([&] { return RunCommandLine(args, std::cout, std::cerr, false); });
    ExpectFinishedWithFailures(outcome, failures);
    EXPECT_EQ(LogHas(outcome, notReplaced), !replace);
    EXPECT_EQ(ReadBytes(ResultPath("changed.dds")), replace ? "new bytes\n" : "stale\n");
    EXPECT_EQ(ReadBytes(ResultPath("same.txt")), "same\n");
    EXPECT_NE(outcome.Err.find(replace ? "files copied: 1, lists"
                                       : "files copied: 0, files not replaced: 1, lists"),
              std::string::npos)
        << outcome.Err;
  }
}

} // namespace tagcarry
