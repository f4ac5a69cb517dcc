// Trees of folders nested hundreds deep: the work of a run must grow with the number of
// folders, not with its square or cube (counted in system calls, which do not depend on the
// machine's speed or load); paths longer than the system allows must be walked like any
// other; and a run that runs out of open files must say so.

#include "FaultRunFixture.h"

#include "cli/CommandLine.h"
#include "platform/OpenHandles.h"

#include <climits>
#include <iostream>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tagcarry {

namespace {

// The system calls of one run over a chain of Depth folders, each holding one small file.
long CallsForDepth(TTempTree& Scratch, int Depth) {
  std::string folder = "deep" + std::to_string(Depth) + "/new";
  for (int i = 0; i < Depth; ++i) {
    folder += "/d";
    Scratch.Write(folder + "/f.txt", "x");
  }
  const std::string base = Scratch.Path("deep" + std::to_string(Depth));
  Scratch.Folder("deep" + std::to_string(Depth) + "/old");
  return CountSystemCalls([&] {
    return RunCommandLine({base + "/new", base + "/old", base + "/result"}, std::cout, std::cerr,
                          false);
  });
}

// A descriptor closed at the end of its scope.
struct TOpen {
  int Fd;
  ~TOpen() {
    if (Fd >= 0)
      ::close(Fd);
  }
};

// The end of a chain of Depth folders named Name below Folder, made where missing and
// reached one folder at a time: past the system's limit a path cannot name it.
int ChainEnd(const std::string& Folder, const std::string& Name, int Depth) {
  int fd = ::open(Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; i < Depth && fd >= 0; ++i) {
    ::mkdirat(fd, Name.c_str(), 0777);
    const int next = ::openat(fd, Name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

void WriteAt(int Folder, const std::string& Name, const std::string& Bytes) {
  const TOpen file{::openat(Folder, Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  ASSERT_EQ(::write(file.Fd, Bytes.data(), Bytes.size()), static_cast<ssize_t>(Bytes.size()));
}

std::string ReadAt(int Folder, const std::string& Name) {
  const TOpen file{::openat(Folder, Name.c_str(), O_RDONLY | O_CLOEXEC)};
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; file.Fd >= 0 && (got = ::read(file.Fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

// Removes what Folder holds, however deep, one folder at a time.
void RemoveContent(int Folder) {
  DIR* const dir = ::fdopendir(::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir)
    return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0)
      continue;
    const TOpen sub{::openat(::dirfd(dir), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW)};
    if (sub.Fd >= 0)
      RemoveContent(sub.Fd);
    ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR);
  }
  ::closedir(dir);
}

} // namespace

TEST(DeepTree, SystemCallsGrowInProportionToTheDepth) {
  TTempTree scratch;
  const long shallow = CallsForDepth(scratch, 150);
  const long deep = CallsForDepth(scratch, 300);
  if (shallow < 0 || deep < 0)
    GTEST_SKIP() << "a child cannot be traced here";
  // Twice the folders: twice the calls, with room for the fixed cost of a run. A cost that
  // grows with the square would give four times.
  EXPECT_LT(static_cast<double>(deep) / static_cast<double>(shallow), 2.4)
      << shallow << " calls for 150 folders, " << deep << " for 300";
}

// New, old and result paths all longer than the system allows a path to be: the new file
// is merged with its old counterpart and the other file copied, as anywhere else.
TEST(DeepTree, PathsPastTheSystemLimitAreWalked) {
  TTempTree scratch;
  const std::string name(200, 'n');
  const int depth = PATH_MAX / 200 + 2;
  scratch.Folder("new");
  scratch.Folder("old");
  {
    const TOpen newEnd{ChainEnd(scratch.Path("new"), name, depth)};
    const TOpen oldEnd{ChainEnd(scratch.Path("old"), name, depth)};
    ASSERT_GE(newEnd.Fd, 0);
    ASSERT_GE(oldEnd.Fd, 0);
    WriteAt(newEnd.Fd, "a.xml", RecordsXml({{"k", ""}}));
    WriteAt(newEnd.Fd, "notes.txt", "notes\n");
    WriteAt(oldEnd.Fd, "a.xml", RecordsXml({{"k", Sword}}));
  }
  std::ostringstream out, err;
  const int status = RunCommandLine(
      {"-q", scratch.Path("new"), scratch.Path("old"), scratch.Path("result")}, out, err, false);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(err.str().rfind("tagcarry: XML files merged: 1, files copied: 1, lists changed: 1", 0),
            0u)
      << err.str();
  {
    const TOpen resultEnd{ChainEnd(scratch.Path("result"), name, depth)};
    EXPECT_NE(ReadAt(resultEnd.Fd, "a.xml").find("<Russian>" + Sword + "</Russian>"),
              std::string::npos);
    EXPECT_EQ(ReadAt(resultEnd.Fd, "notes.txt"), "notes\n");
  }
  const TOpen top{::open(scratch.Root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  RemoveContent(top.Fd);
}

// A walk holds a few files open for every level it is down; where the system allows fewer
// than a chain needs, the run must not pass over what it could not reach.
TEST_F(TFaultRun, RunningOutOfOpenFilesIsTold) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers open a pipe to check a pointer before a call on an exception; out of
  // files, they report a fault of their own.
  GTEST_SKIP() << "the sanitizers need open files of their own";
#endif
  std::string folder = "new";
  for (int i = 0; i < 60; ++i) {
    folder += "/d";
    Scratch.Write(folder + "/f.txt", "x");
  }
  const TChildOutcome outcome = Run([] {
    const rlim_t allowed = static_cast<rlim_t>(OpenHandleCount()) + 40;
    const struct rlimit limit = {allowed, allowed};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
      ::_exit(121);
  });
  ASSERT_NE(outcome.ExitStatus, 121) << "the limit cannot be set here";
  EXPECT_EQ(outcome.ExitStatus, 1) << outcome.Err;
  EXPECT_NE((outcome.Out + outcome.Err).find("Too many open files"), std::string::npos)
      << outcome.Out << outcome.Err;
}

} // namespace tagcarry
