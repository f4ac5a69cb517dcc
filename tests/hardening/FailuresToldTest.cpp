// Runs on trees that cannot be read or written everywhere: every failure must be told,
// with the file and the reason, and none may end in "Finish!" with exit status 0.

#include "FaultRunFixture.h"

#include "carryover/run/RunCommand.h"

#include <filesystem>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

std::string Written(const std::string& Path, const std::string& Reason) {
  return "Не удалось записать: " + Path + " (" + Reason + ")";
}

std::string Read(const std::string& Path, const std::string& Reason) {
  return "Не удалось прочитать: " + Path + " (" + Reason + ")";
}

} // namespace

TEST_F(TFaultRun, OldCounterpartThatCannotBeCheckedEndsTheRun) {
  // An old path past the system's limit on a path's length is no such failure: the walk
  // reaches it through the folders above it (DeepTree.PathsPastTheSystemLimitAreWalked).
  const struct {
    const char* Name;
    bool Unprivileged;
    std::string Reason;
  } cases[] = {{"old folder without the right to look in", true, "Permission denied"},
               {"old counterpart a link to itself", false, "Too many levels of symbolic links"}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.Name);
    if (c.Unprivileged && !PermissionsApplyInChild())
      continue; // permissions cannot be made to apply here
    fs::remove_all(Scratch.Path("new"));
    fs::remove_all(Scratch.Path("old"));
    fs::remove_all(Scratch.Path("result"));
    const std::string oldRoot = Scratch.Folder("old");
    const std::string name = "a.xml";
    if (i == 0) {
      Scratch.Write("old/s/a.xml", RecordsXml({{"k", Sword}}, Windows1251));
      ::chmod(OldPath("s").c_str(), 0600);
    } else {
      Scratch.Link("old/s/a.xml", "a.xml");
    }
    const std::string newFile =
        Scratch.Write("new/s/" + name, RecordsXml({{"k", ""}}, Windows1251));
    const std::string oldFile = oldRoot + "/s/" + name;

    const TChildOutcome outcome =
        RunOn({Scratch.Path("new"), oldRoot, Scratch.Path("result")}, [&] {
          if (c.Unprivileged && !DropRootRights())
            ::_exit(120);
        });
    EXPECT_EQ(outcome.ExitStatus, 1) << outcome.Err;
    EXPECT_EQ(outcome.Err, "tagcarry: the run stopped while reading " + oldFile +
                               "\ntagcarry: Cannot open file \"" + oldFile + "\". " + c.Reason +
                               "\n");
    EXPECT_EQ(outcome.Out.find("Finish!"), std::string::npos);
    EXPECT_FALSE(fs::exists(ResultPath("s/" + name)));
    ::chmod(OldPath("s").c_str(), 0755);
  }
}

TEST_F(TFaultRun, FilesAndFoldersThatCannotBeWrittenOrReadAreToldAndCounted) {
  // Result paths past the system's limit are no such failure: the walk reaches them through
  // the folders above them (DeepTree.PathsPastTheSystemLimitAreWalked).
  const struct {
    const char* Name;
    std::function<std::string()> Plant; // makes the trees, gives the result folder
    std::function<bool(const std::string& Result)> Child; // false: cannot be set up here
    std::function<std::vector<std::string>(const std::string& Result)> Failures;
  } cases[] = {
      {"result folder mounted read-only",
       [&] {
         Scratch.Write("new/notes.txt", "notes\n");
         Scratch.Write("new/sub/x.dds", "dds\n");
         return Scratch.Folder("result");
       },
       [&](const std::string& result) {
         return MountsPossibleInChild() && BindMountInChild(result, result, true);
       },
       [&](const std::string&) -> std::vector<std::string> {
         return {Written(ResultPath("notes.txt"), "Read-only file system"),
                 Written(ResultPath("sub"), "Read-only file system"),
                 Written(ResultPath("sub/x.dds"), "No such file or directory")};
       }},
      {"new subfolder without the right to list it",
       [&] {
         Scratch.Write("new/locked/x.dds", "dds\n");
         Scratch.Write("new/open.txt", "open\n");
         ::chmod(NewPath("locked").c_str(), 0);
         return ResultPath("");
       },
       [&](const std::string&) { return PermissionsApplyInChild() && DropRootRights(); },
       [&](const std::string&) -> std::vector<std::string> {
         return {Read(NewPath("locked"), "Permission denied")};
       }},
      {"new file that fails when read",
       [&] {
         // Tells a size of 0 and fails at the first byte.
         Scratch.Link("new/mem.dat", "/proc/self/mem");
         Scratch.Write("new/top.txt", "top\n");
         return ResultPath("");
       },
       {},
       [&](const std::string&) -> std::vector<std::string> {
         return {Read(NewPath("mem.dat"), "Input/output error")};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string result = c.Plant();
    const TChildOutcome outcome = RunOn({Scratch.Path("new"), Scratch.Path("old"), result}, [&] {
      if (c.Child && !c.Child(result))
        ::_exit(121);
    });
    ::chmod(NewPath("locked").c_str(), 0755);
    fs::remove_all(Scratch.Path("new"));
    fs::remove_all(Scratch.Path("result"));
    if (outcome.ExitStatus == 121)
      continue; // cannot be set up here
    ExpectFinishedWithFailures(outcome, c.Failures(result));
  }
}

TEST_F(TFaultRun, MissingNewOrOldFolderIsRefused) {
  const struct {
    const char* Name;
    std::string New, Old, Message;
  } cases[] = {
      {"new folder missing", Scratch.Path("missing"), Scratch.Path("old"),
       "the new version folder does not exist: " + Scratch.Path("missing")},
      {"new folder is a file", Scratch.Write("file", "x"), Scratch.Path("old"),
       "the new version folder does not exist: " + Scratch.Path("file")},
      {"old folder mistyped", Scratch.Path("new"), Scratch.Path("olf"),
       "the old version folder does not exist: " + Scratch.Path("olf")},
  };
  Scratch.Write("new/a.txt", "a\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChildOutcome outcome = RunOn({c.New, c.Old, Scratch.Path("result")});
    EXPECT_EQ(outcome.ExitStatus, 2);
    EXPECT_EQ(outcome.Out, "Finish!\n");
    EXPECT_EQ(outcome.Err, "tagcarry: " + c.Message + "\n");
    EXPECT_FALSE(fs::exists(Scratch.Path("result")));
  }
}

TEST_F(TFaultRun, AnOldFolderThatCannotBeSearchedIsRefusedForThatReason) {
  if (!PermissionsApplyInChild())
    GTEST_SKIP() << "permissions cannot be made to apply here";
  Scratch.Write("new/a.txt", "a\n");
  Scratch.Write("old/a.xml", "<r/>");
  Scratch.Folder("result");
  ::chmod(Scratch.Path("old").c_str(), 0600);
  const TChildOutcome outcome = Run([] {
    if (!DropRootRights())
      ::_exit(120);
  });
  ::chmod(Scratch.Path("old").c_str(), 0755);
  EXPECT_EQ(outcome.ExitStatus, 2);
  EXPECT_EQ(outcome.Out, "Finish!\n");
  EXPECT_EQ(outcome.Err, "tagcarry: cannot look at the old version folder " + Scratch.Path("old") +
                             ": Permission denied\n");
}

TEST_F(TFaultRun, AResultFolderThatCannotBeCreatedIsNamedWithTheReason) {
  Scratch.Write("new/a.txt", "a\n");
  const std::string readOnly = Scratch.Folder("read-only");
  const struct {
    const char* Name;
    std::string Result, Reason;
    bool Mount;
  } cases[] = {
      {"parent missing", Scratch.Path("missing/result"), "No such file or directory", false},
      {"parent mounted read-only", readOnly + "/result", "Read-only file system", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Mount && !MountsPossibleInChild())
      continue; // bind mounts cannot be made here
    const TChildOutcome outcome = RunOn({Scratch.Path("new"), Scratch.Path("old"), c.Result}, [&] {
      if (c.Mount && !BindMountInChild(readOnly, readOnly, true))
        ::_exit(121);
    });
    EXPECT_EQ(outcome.ExitStatus, 2);
    EXPECT_EQ(outcome.Out, "Finish!\n");
    EXPECT_EQ(outcome.Err, "tagcarry: cannot create " + c.Result + ": " + c.Reason +
                               "\ntagcarry: Cannot create directory\n");
  }
}

namespace {

// Writes a file to be copied and one of Extension, with its old counterpart, both in the new
// version's top folder, under names the folder lists in that order; gives their paths as
// listed.
std::vector<std::string> TriggerListedFirst(const TTempTree& Scratch, const char* Extension) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string number = std::to_string(attempt);
    // Written last: folders that list their newest entry first list it first.
    const std::string victim =
        Scratch.Write("new/v" + number + Extension, RecordsXml({{"k", ""}}, Windows1251));
    const std::string trigger = Scratch.Write("new/t" + number + ".txt", "t\n");
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(Scratch.Path("new")))
      listed.push_back(entry.path().native());
    if (listed.size() == 2 && listed[0] == trigger) {
      Scratch.Write("old/v" + number + Extension, RecordsXml({{"k", Sword}}, Windows1251));
      return listed;
    }
    fs::remove(victim);
    fs::remove(trigger);
  }
  ADD_FAILURE() << "no two names listed in the order wanted";
  return {};
}

} // namespace

TEST_F(TFaultRun, InputsSwappedForPipesDuringTheRunNeverHang) {
  // Once the walk has listed a folder, a file of it is put out of its reach: a pipe, or a
  // link to one where the walk met no link. A file copied as it is, listed before it, swaps
  // it when its turn comes: a copy is a step of the walk itself, taken in the listing's
  // order, so the swap is done before the other file's turn whatever the threads do (a
  // merged file's turn may be told only after its work has begun).
  const struct {
    const char* Name;
    const char* Extension;
    bool AsLink;
    int Status; // 1: the run stopped; 3: it went to its end and told of a failure
    const char* Told;
  } cases[] = {
      {"merged file", ".xml", false, 1, "Cannot open file \"%\". Not a regular file"},
      {"merged file, a link to a pipe", ".xml", true, 1,
       "Cannot open file \"%\". Too many levels of symbolic links"},
      {"copied file", ".txt", false, 3, "Не удалось прочитать: % (Not a regular file)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Scratch.Path("new"));
    fs::remove_all(Scratch.Path("old"));
    fs::remove_all(Scratch.Path("result"));
    const std::vector<std::string> listed = TriggerListedFirst(Scratch, c.Extension);
    ASSERT_EQ(listed.size(), 2u);
    const std::string pipe = Scratch.Path("pipe");
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const TChildOutcome outcome = RunInChild(
        [&] {
          TRunHooks hooks;
          hooks.Log = [](const std::string& Line) { std::cout << Line << '\n'; };
          hooks.FileStarted = [&](const std::string& Path) {
            if (Path != listed[0])
              return;
            fs::remove(listed[1]);
            if (c.AsLink)
              fs::create_symlink(pipe, listed[1]);
            else
              ::mkfifo(listed[1].c_str(), 0644);
          };
          TRunFolders folders{NewPath(""), OldPath(""), ResultPath("")};
          TRunStats stats;
          try {
            RunCarryOver(folders, hooks, &stats, 1);
          } catch (const std::exception& failure) {
            std::cerr << failure.what() << '\n';
            return 1;
          }
          return stats.Failures == 0 ? 0 : 3;
        },
        std::chrono::seconds(20));
    EXPECT_FALSE(outcome.TimedOut) << "the run hung";
    EXPECT_EQ(outcome.ExitStatus, c.Status) << outcome.Err;
    std::string told = c.Told;
    told.replace(told.find('%'), 1, listed[1]);
    if (c.Status == 1) {
      EXPECT_EQ(outcome.Err, told + "\n");
    } else {
      EXPECT_TRUE(LogHas(outcome, told)) << outcome.Out;
    }
  }
}

TEST_F(TFaultRun, CopiesLeaveSetuidAndSetgidBehind) {
  const std::string tool = Scratch.Write("new/tool", "#!/bin/sh\n");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(tool.c_str(), 65534, 65534), 0); // as a file of nobody's in a mod
  }
  ASSERT_EQ(::chmod(tool.c_str(), 06755), 0); // after the owner: a change of owner clears them
  ExpectFinished(Run([] { ::umask(022); }));
  struct stat info {};
  ASSERT_EQ(::stat(ResultPath("tool").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

} // namespace tagcarry
