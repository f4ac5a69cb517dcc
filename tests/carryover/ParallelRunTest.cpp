#include "support/CarryOverFixture.h"

#include "platform/Utf8Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// Everything a run shows: the log, the result tree, the counts and how it ended.
struct TRunRecord {
  std::vector<std::string> Log;
  TTreeSnapshot Result;
  std::string Ending;
  int FilesMerged, FilesCopied, ListsChanged;

  bool operator==(const TRunRecord&) const = default;
};

void PrintTo(const TRunRecord& Record, std::ostream* Out) {
  *Out << Record.Ending << ", " << Record.Log.size() << " log lines, " << Record.Result.size()
       << " result entries";
}

// Where a generated tree goes wrong, by the walk position of its file pairs.
enum class TFault { None, MalformedNew, MalformedOld, ResultFolderBlocked, CopyBlocked };

struct TTreeCase {
  const char* Name;
  TFault Fault;
  double Where; // 0 the first pair, 1 the last, in between by share
};

void PrintTo(const TTreeCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class ParallelRunTest : public TCarryOverFixture {
protected:
  // Runs with the given number of jobs on a fresh result folder made by PrepareResult.
  TRunRecord RunWith(int RunJobs) {
    fs::remove_all(ResultDir());
    if (PrepareResult)
      PrepareResult();
    Log.clear();
    Jobs = RunJobs;
    const TRunResult result = Run();
    TRunRecord record{Log,
                      Snapshot(ResultDir()),
                      Ending(result),
                      Stats.FilesMerged,
                      Stats.FilesCopied,
                      Stats.ListsChanged};
    return record;
  }

  std::string Ending(TRunResult Result) const {
    if (!Failure)
      return Result == TRunResult::Finished ? "finished" : "refused";
    try {
      std::rethrow_exception(Failure);
    } catch (const ERunFileFailure& failure) {
      return std::string("failed ") +
             (failure.Action() == TFileAction::Reading ? "reading " : "writing ") + failure.Path() +
             ": " + failure.what();
    } catch (const std::exception& failure) {
      return std::string("failed: ") + failure.what();
    }
  }

  // One thread and several give the same run, which is the record of the one-thread run.
  TRunRecord ExpectSameEveryWay() {
    const TRunRecord one = RunWith(1);
    for (int jobs : {2, 5})
      EXPECT_EQ(RunWith(jobs), one) << jobs << " jobs";
    return one;
  }

  // Pairs of different sizes (so that they finish out of walk order), spread over nested
  // folders, with copied files and XML files without a counterpart between them.
  std::vector<std::string> WriteTree(int Folders, int PairsPerFolder) const {
    std::vector<std::string> pairs;
    for (int f = 0; f < Folders; ++f) {
      const std::string folder = "d" + std::to_string(f) + (f % 2 ? "/sub/" : "/");
      Tree.Write("new/" + folder + "notes.txt", "note " + std::to_string(f) + "\n");
      Tree.Write("new/" + folder + "only-new.xml", RecordsXml({{"n", ""}}));
      for (int p = 0; p < PairsPerFolder; ++p) {
        const std::string rel = folder + "t" + std::to_string(p) + ".xml";
        std::vector<TRecord> fresh, old;
        const int records = 1 + (f * 7 + p * 13) % 17 * 6;
        for (int r = 0; r < records; ++r) {
          fresh.emplace_back("k" + std::to_string(r), r % 3 ? "" : "new");
          old.emplace_back("k" + std::to_string(r), "old " + rel);
        }
        Tree.Write("new/" + rel, RecordsXml(fresh));
        Tree.Write("old/" + rel, RecordsXml(old));
        pairs.push_back(rel);
      }
    }
    return pairs;
  }

  // The pairs in the order a run meets them: the order of the log.
  std::vector<std::string> PairsInWalkOrder() {
    const TRunRecord record = RunWith(1);
    std::vector<std::string> pairs;
    const std::string prefix = "Обрабатываю файл: " + NewDir();
    for (const std::string& line : record.Log)
      if (line.rfind(prefix, 0) == 0)
        pairs.push_back(line.substr(prefix.size()));
    return pairs;
  }

  std::function<void()> PrepareResult;
};

class ParallelTreeTest : public ParallelRunTest, public ::testing::WithParamInterface<TTreeCase> {};

} // namespace

TEST_F(ParallelRunTest, TheExampleModComesOutTheSame) {
  const std::string examples = std::string(TAGCARRY_SOURCE_DIR) + "/examples/";
  fs::copy(Utf8Path(examples + "Новая версия мода"), Utf8Path(NewDir()),
           fs::copy_options::recursive);
  fs::copy(Utf8Path(examples + "Старая версия мода"), Utf8Path(OldDir()),
           fs::copy_options::recursive);
  const TRunRecord one = ExpectSameEveryWay();
  EXPECT_EQ(one.Ending, "finished");
  EXPECT_GT(one.FilesMerged, 1);
}

TEST_P(ParallelTreeTest, OneThreadAndSeveralGiveTheSameRun) {
  const TTreeCase& c = GetParam();
  WriteTree(6, 5);
  const std::vector<std::string> order = PairsInWalkOrder();
  ASSERT_EQ(order.size(), 30u);
  const std::string& at = order[static_cast<std::size_t>(c.Where * (order.size() - 1))];
  const std::string folder = fs::path(at).parent_path().generic_string();
  switch (c.Fault) {
  case TFault::None:
    break;
  case TFault::MalformedNew:
    Tree.Write("new/" + at, "<Texts><Text><Tag>k</Text></Texts>");
    break;
  case TFault::MalformedOld:
    Tree.Write("old/" + at, "<Texts><Text>");
    break;
  case TFault::ResultFolderBlocked: // its folder cannot be made: copies fail, the save too
    PrepareResult = [&] { Tree.Write("result/" + folder, "a file where a folder goes"); };
    break;
  case TFault::CopyBlocked: // a copy fails silently and the run goes on
    PrepareResult = [&] { Tree.Folder("result/" + folder + "/notes.txt/taken"); };
    break;
  }
  const TRunRecord one = ExpectSameEveryWay();
  const bool fails = c.Fault != TFault::None && c.Fault != TFault::CopyBlocked;
  EXPECT_EQ(one.Ending.rfind("failed", 0) == 0, fails) << one.Ending;
  if (c.Fault == TFault::MalformedNew || c.Fault == TFault::MalformedOld) {
    ASSERT_FALSE(one.Log.empty());
    EXPECT_EQ(one.Log.back(), "Обрабатываю файл: " + NewDir() + at);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallelTreeTest,
    ::testing::Values(TTreeCase{"NoFault", TFault::None, 0},
                      TTreeCase{"MalformedNewAtTheFirstPair", TFault::MalformedNew, 0},
                      TTreeCase{"MalformedNewHalfWay", TFault::MalformedNew, 0.5},
                      TTreeCase{"MalformedNewAtTheLastPair", TFault::MalformedNew, 1},
                      TTreeCase{"MalformedOldHalfWay", TFault::MalformedOld, 0.5},
                      TTreeCase{"ResultFolderBlockedHalfWay", TFault::ResultFolderBlocked, 0.5},
                      TTreeCase{"CopyBlockedHalfWay", TFault::CopyBlocked, 0.5}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace tagcarry
