// A run killed half-way through writing a file, then run again into the same result folder:
// the second run must leave the result exactly as one undisturbed run does.

#include "FaultRunFixture.h"

#include <filesystem>

#include <signal.h>
#include <sys/resource.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

constexpr rlim_t KillAtBytes = 256 * 1024;

// A record file of well over KillAtBytes.
std::string BigRecords() {
  std::vector<std::pair<std::string, std::string>> records;
  for (int i = 0; i < 3000; ++i)
    records.emplace_back("key" + std::to_string(i), "");
  return RecordsXml(records, std::string(100, 'e'));
}

} // namespace

TEST_F(TFaultRun, RunKilledWhileWritingThenRunAgain) {
  // The system kills a process that writes past its file-size limit (SIGXFSZ left at its
  // default): as sudden as a power cut, and at a known place.
  const struct {
    const char* Name;
    const char* BigFile; // the file whose writing is cut off
    bool Merged;         // written by the XML writer, not copied
  } cases[] = {{"merged file cut off", "data/big.xml", true},
               {"copied file cut off", "data/big.dds", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Scratch.Write("new/data/a.xml", RecordsXml({{"k", ""}}));
    Scratch.Write("old/data/a.xml", RecordsXml({{"k", "old"}}));
    Scratch.Write("new/readme.txt", "readme\n");
    Scratch.Write(std::string("new/") + c.BigFile,
                  c.Merged ? BigRecords() : std::string(KillAtBytes * 3, 'd'));
    if (c.Merged)
      Scratch.Write(std::string("old/") + c.BigFile, RecordsXml({{"key7", "old"}}));

    const TChildOutcome killed = Run([] {
      const rlimit limit{KillAtBytes, KillAtBytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_EQ(killed.Signal, SIGXFSZ) << "the first run was not cut off: " << killed.Err;
    // A merged file cut off stays, to be rewritten; a cut-off copy must not be there under
    // its name, or the next run, which never replaces a copy, would keep it.
    EXPECT_EQ(fs::exists(ResultPath(c.BigFile)), c.Merged);

    const TChildOutcome again = Run();
    ExpectFinished(again);
    const TTreeHashes resumed = HashTree(Scratch.Path("result"));

    fs::remove_all(Scratch.Path("result"));
    ExpectFinished(Run());
    EXPECT_EQ(resumed, HashTree(Scratch.Path("result")));
    fs::remove_all(Scratch.Path("new"));
    fs::remove_all(Scratch.Path("old"));
    fs::remove_all(Scratch.Path("result"));
  }
}

} // namespace tagcarry
