// A run killed half-way through writing a file, then run again into the same result folder:
// the second run must leave the result exactly as one undisturbed run does.

#include "FaultRunFixture.h"

#include "cli/CommandLine.h"

#include <filesystem>
#include <iostream>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

constexpr rlim_t KillAtBytes = 256 * 1024;

// A record file of well over KillAtBytes.
std::string BigRecords() {
  std::vector<TRecord> records;
  for (int i = 0; i < 3000; ++i) {
    const std::string key = "key" + std::to_string(i);
    records.push_back({key, "", key + std::string(100, 'e')});
  }
  return RecordsXml(records, Windows1251);
}

} // namespace

TEST_F(TFaultRun, AnotherRunsPartialFileIsNeverRemovedNorPutInPlace) {
  // Without unnamed files, a write goes under a partial name first. A run cut off leaves
  // one behind; this process then holds it, as another run writing the same result file
  // at this moment would. The next run must neither remove it nor name it as its result.
  const std::string big(KillAtBytes * 3, 'd');
  Scratch.Write("new/data/big.dds", big);
  Scratch.Folder("old");
  const auto run = [&](bool CutOff) {
    return RunInChild([&] {
      if (!RefuseUnnamedFiles())
        return 121;
      const rlimit limit{KillAtBytes, KillAtBytes};
      if (CutOff)
        ::setrlimit(RLIMIT_FSIZE, &limit);
      return RunCommandLine({NewPath(""), OldPath(""), ResultPath("")}, std::cout, std::cerr,
                            false);
    });
  };
  const TChildOutcome killed = run(true);
  if (killed.ExitStatus == 121)
    GTEST_SKIP() << "unnamed files cannot be refused here";
  ASSERT_EQ(killed.Signal, SIGXFSZ) << killed.Err;
  std::string partial;
  for (const auto& entry : fs::directory_iterator(ResultPath("data")))
    if (entry.path().filename().string().starts_with(".tagcarry-"))
      partial = entry.path().string();
  ASSERT_FALSE(partial.empty()) << "no partial file left";
  const std::string cut = ReadBytes(partial);
  const int held = ::open(partial.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const TChildOutcome again = run(false);
  ::close(held);
  ExpectFinished(again);
  EXPECT_EQ(ReadBytes(ResultPath("data/big.dds")), big);
  EXPECT_EQ(ReadBytes(partial), cut);
}

TEST_F(TFaultRun, RunKilledWhileWritingThenRunAgain) {
  // The system kills a process that writes past its file-size limit (SIGXFSZ left at its
  // default): as sudden as a power cut, and at a known place.
  // Where the file system has no unnamed files (network and user-space ones), the partial
  // file has a name; the next run removes it.
  const struct {
    const char* Name;
    const char* BigFile; // the file whose writing is cut off
    bool Merged;         // written by the XML writer, not copied
    bool Unnamed;        // the file system offers unnamed files
  } cases[] = {{"merged file cut off", "data/big.xml", true, true},
               {"copied file cut off", "data/big.dds", false, true},
               {"merged file cut off, no unnamed files", "data/big.xml", true, false},
               {"copied file cut off, no unnamed files", "data/big.dds", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto withoutUnnamedFiles = [&c] {
      if (!c.Unnamed && !RefuseUnnamedFiles())
        ::_exit(121);
    };
    Scratch.Write("new/data/a.xml", RecordsXml({{"k", ""}}, Windows1251));
    Scratch.Write("old/data/a.xml", RecordsXml({{"k", "old"}}, Windows1251));
    Scratch.Write("new/readme.txt", "readme\n");
    Scratch.Write(std::string("new/") + c.BigFile,
                  c.Merged ? BigRecords() : std::string(KillAtBytes * 3, 'd'));
    if (c.Merged)
      Scratch.Write(std::string("old/") + c.BigFile, RecordsXml({{"key7", "old"}}, Windows1251));

    const TChildOutcome killed = Run([&] {
      withoutUnnamedFiles();
      const rlimit limit{KillAtBytes, KillAtBytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    if (killed.ExitStatus == 121)
      GTEST_SKIP() << "unnamed files cannot be refused here";
    ASSERT_EQ(killed.Signal, SIGXFSZ) << "the first run was not cut off: " << killed.Err;
    // Nothing cut off is there under its name: the next run, which never replaces a copy,
    // would keep it, and a merged file would pass for finished until then.
    EXPECT_FALSE(fs::exists(ResultPath(c.BigFile)));
    std::size_t partial = 0;
    for (const auto& [path, bytes] : Snapshot(Scratch.Path("result")))
      partial += path.find("/.tagcarry-") != std::string::npos;
    EXPECT_EQ(partial, c.Unnamed ? 0u : 1u) << "partial files left beside the results";

    const TChildOutcome again = Run(withoutUnnamedFiles);
    ExpectFinished(again);
    const TTreeSnapshot resumed = Snapshot(Scratch.Path("result"));

    fs::remove_all(Scratch.Path("result"));
    ExpectFinished(Run());
    EXPECT_EQ(resumed, Snapshot(Scratch.Path("result")));
    fs::remove_all(Scratch.Path("new"));
    fs::remove_all(Scratch.Path("old"));
    fs::remove_all(Scratch.Path("result"));
  }
}

} // namespace tagcarry
