/*
 * Takes single file pairs through Prepare, Work and Commit in the fixture's folder tree, then
 * checks the log lines, the bytes written and the failure that ends a pair. Process wraps the
 * three calls in Around, and the tests afterwards look for a failure in Failure or through
 * CaughtFailure. The old-text table belongs to the test, not to the call, so two pairs processed
 * in one test share it. The parameterised tests break one file per case and compare the reported
 * path, action and message.
 */
#include "carryover/run/PairTask.h"
#include "carryover/carry/OldTable.h"
#include "support/CarryOverFixture.h"
#include "xml/XmlDocument.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tagcarry {

namespace {

class PairTaskTest : public TCarryOverFixture {
protected:
  // The tests that work in "data/" need this folder beforehand: saving a result does not create
  // it, which the ResultCannotBeCreated case relies on by removing it.
  void SetUp() override { Tree.Folder("result/data"); }

  // The pair task's three parts one after the other, as a run does them for the file Name of
  // the folder Rel (ending with "/" unless empty).
  void Process(const std::string& Rel, const std::string& Name) {
    Around(NewDir(), [&] {
      const auto result = std::make_shared<TResultFolder>();
      result->Path = ResultDir() + Rel;
      result->Folder = OpenFolder(result->Path);
      TPairTask task = TPairTask::Prepare(RunState(), OpenFolder(NewDir() + Rel),
                                          OpenFolder(OldDir() + Rel), result, Name);
      task.Work(Table);
      task.Commit(RunState());
    });
  }

  // Handed to Work by every Process call of a test, so entries left behind by an earlier pair
  // would show up in the next one.
  TOldTable Table;
};

// The message a front end would show for a failed load of Path.
std::string LoadFailureMessage(const std::string& Path) {
  // Loading the same file directly yields the expected text from the parser itself, so the tests
  // need not spell out its wording or positions.
  TXmlDocument doc;
  try {
    doc.LoadFromFile(Path);
  } catch (const std::exception& failure) {
    return failure.what();
  }
  // Reached only when the file loads after all; this text then differs from the failure's message,
  // and the comparison says why.
  return "(the load did not fail)";
}

} // namespace

TEST_F(PairTaskTest, CarriesTheOldTextOverAndLogsEachStep) {
  // Covers a subfolder and the root, where Rel is empty and the paths must come out without an
  // extra separator.
  for (const std::string rel : {"data/", ""}) {
    Tree.Write("new/" + rel + "a.xml", SwordFile(""));
    Tree.Write("old/" + rel + "a.xml", SwordFile(Sword));
    // The log grows from pair to pair; without clearing it, the second round would find ten lines
    // instead of five.
    Log.clear();
    Process(rel, "a.xml");
    ASSERT_FALSE(Failure);
    const std::string result = ResultDir() + rel + "a.xml";
    EXPECT_EQ(Log, (std::vector<std::string>{
                       "Обрабатываю файл: " + NewDir() + rel + "a.xml",
                       "В старой версии: a.xml найдено 1 тегов",
                       "Изменены 1 тегов",
                       "Результат: " + result + "  .....ok",
                       "",
                   }));
    // Compared byte for byte: CRLF line ends, one more space of indentation per level, and a line
    // end after the root.
    EXPECT_EQ(ReadBytes(result),
              "<?xml version=\"1.0\"?>\r\n<Texts>\r\n <Text>\r\n  <Tag>K1</Tag>\r\n"
              "  <English>Sword</English>\r\n  <Russian>" +
                  Sword + "</Russian>\r\n </Text>\r\n</Texts>\r\n");
  }
}

TEST_F(PairTaskTest, RewritesAnExistingResultAndWritesEvenWithoutOldTags) {
  Tree.Write("new/data/a.xml", RecordsXml({{"k", "new"}}));
  Tree.Write("old/data/a.xml", "<Texts><Other>no records</Other></Texts>");
  // Much longer than the new result, so a rewrite that did not cut the old file off would leave a
  // tail of x behind.
  Tree.Write("result/data/a.xml", std::string(5000, 'x'));
  Process("data/", "a.xml");
  ASSERT_FALSE(Failure);
  EXPECT_EQ(Log[1], "В старой версии: a.xml найдено 0 тегов");
  EXPECT_EQ(Log[2], "Изменены 0 тегов");
  const std::string result = ReadBytes(ResultDir() + "data/a.xml");
  // Looks for eleven x in a row, which nothing in the new records contains.
  EXPECT_EQ(result.find('x' + std::string(10, 'x')), std::string::npos);
  EXPECT_NE(result.find("<Russian>new</Russian>"), std::string::npos);
}

TEST_F(PairTaskTest, EachPairStartsFromItsOwnOldFile) {
  Tree.Write("new/data/a.xml", RecordsXml({{"a", ""}}));
  // The key "a" has an old text only in this first pair, while b.xml asks for it too. A table that
  // was not emptied between the pairs would therefore put "A" into b.xml, and "shared" could come
  // out as S1 instead of S2.
  Tree.Write("old/data/a.xml", RecordsXml({{"a", "A"}, {"shared", "S1"}}));
  Tree.Write("new/data/b.xml", RecordsXml({{"a", ""}, {"shared", ""}}));
  Tree.Write("old/data/b.xml", RecordsXml({{"shared", "S2"}}));
  Process("data/", "a.xml");
  Process("data/", "b.xml");
  ASSERT_FALSE(Failure);
  // A finished pair logs five lines, so index 5 announces b.xml and index 6 holds its old count.
  EXPECT_EQ(Log[6], "В старой версии: b.xml найдено 1 тегов");
  EXPECT_EQ(Table.OldCount(), 1);
  EXPECT_FALSE(Table.Find("a"));
  EXPECT_EQ(ReadBytes(ResultDir() + "data/b.xml").find("<Russian>A</Russian>"), std::string::npos);
  EXPECT_NE(ReadBytes(ResultDir() + "data/b.xml").find("<Russian>S2</Russian>"), std::string::npos);
}

struct TPairFailureCase {
  const char* Name;
  const char* NewText;
  const char* OldText;     // nullptr: no old file at all
  bool ResultFolderExists; // false makes the save fail
  const char* FailingFile; // "new", "old" or "result"
  // 1 when loading fails, since only the file's announcement is out by then; 3 when saving fails,
  // after the old count and the number of changed tags.
  std::size_t LogLines;    // lines logged before the failure
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TPairFailureCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PairTaskFailureTest : public PairTaskTest,
                            public ::testing::WithParamInterface<TPairFailureCase> {};

TEST_P(PairTaskFailureTest, EndsThePairNamingTheFileAndKeepingTheMessage) {
  const TPairFailureCase& c = GetParam();
  Tree.Write("new/data/a.xml", c.NewText);
  if (c.OldText)
    Tree.Write("old/data/a.xml", c.OldText);
  // The folder is still empty here, so a plain remove is enough; the save then has no place to
  // create its file.
  if (!c.ResultFolderExists)
    std::filesystem::remove(Tree.Path("result/data"));
  Process("data/", "a.xml");

  const ERunFileFailure failure = CaughtFailure();
  const std::string failing = std::string(c.FailingFile) == "result"
                                  ? ResultDir() + "data/a.xml"
                                  : Tree.Path(std::string(c.FailingFile) + "/data/a.xml");
  EXPECT_EQ(failure.Path(), failing);
  EXPECT_EQ(failure.Action(),
            std::string(c.FailingFile) == "result" ? TFileAction::Writing : TFileAction::Reading);
  // A read failure must carry the loader's own message unchanged, while a write failure has a
  // message built from the path and the system's reason.
  if (failure.Action() == TFileAction::Reading)
    EXPECT_EQ(failure.message(), LoadFailureMessage(failing));
  else
    EXPECT_EQ(failure.message(), "Cannot create file \"" + failing + "\". " +
                                     SystemReason("No such file or directory", WinPathNotFound));
  ASSERT_EQ(Log.size(), c.LogLines);
  EXPECT_EQ(Log.back().rfind(c.LogLines == 1 ? "Обрабатываю файл: " : "Изменены ", 0), 0u);
  // A failed pair leaves no result, not even an empty or partly written file.
  EXPECT_FALSE(std::filesystem::exists(ResultDir() + "data/a.xml"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairTaskFailureTest,
    ::testing::Values(
        // The old file is never opened after a malformed new one: it does not even exist.
        TPairFailureCase{"MalformedNewFile", "<Texts><Tag>k</Texts>", nullptr, true, "new", 1},
        TPairFailureCase{"MalformedOldFile", "<Texts/>", "text before the root<Texts/>", true,
                         "old", 1},
        TPairFailureCase{"MissingOldFile", "<Texts/>", nullptr, true, "old", 1},
        TPairFailureCase{"ResultCannotBeCreated", "<Texts/>", "<Texts/>", false, "result", 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PairTaskTest, KeepsTheOriginalFailureNested) {
  Tree.Write("new/data/a.xml", "<Texts><Tag>k</Texts>");
  Process("data/", "a.xml");
  ASSERT_TRUE(Failure);
  try {
    std::rethrow_exception(Failure);
  } catch (const ERunFileFailure& failure) {
    // rethrow_if_nested throws only if the failure carries a nested exception; without one it
    // returns quietly and this expectation fails. The parser's own type must thus survive inside
    // the file failure.
    EXPECT_THROW(std::rethrow_if_nested(failure), TXmlInvalid);
  }
}

} // namespace tagcarry
