// Runs the built tagcarry binary as a user would.

#include "support/CarryOverFixture.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

class BinaryTest : public TCarryOverFixture {
protected:
  // Runs tagcarry with Args in Folder; standard output and error land in Out and Err.
  int Tagcarry(const std::string& Folder, const std::vector<std::string>& Args) {
    int status = -1;
    Around(Folder + "/" + NewFolderName, Folder + "/" + OldFolderName, [&] {
      status =
          RunProgram(TAGCARRY_CLI_BINARY, Args, Folder, Tree.Path("stdout"), Tree.Path("stderr"));
    });
    Out = Slashed(ReadBytes(Tree.Path("stdout")));
    Err = Slashed(ReadBytes(Tree.Path("stderr")));
    return status;
  }

  std::string NewFolderName = "new";
  std::string OldFolderName = "old";
  std::string Out, Err;
};

} // namespace

TEST_F(BinaryTest, RunsOnTheDefaultFoldersOfTheCurrentDirectory) {
  NewFolderName = "Новая версия мода";
  OldFolderName = "Старая версия мода";
  Tree.Write("Новая версия мода/t/a.xml", RecordsXml({{"k", ""}}));
  Tree.Write("Старая версия мода/t/a.xml", RecordsXml({{"k", "Old"}}));
  EXPECT_EQ(Tagcarry(Tree.Root(), {}), 0) << Err;
  EXPECT_EQ(Out.rfind("Обрабатываю файл: " + Tree.Root() + "/Новая версия мода/t/a.xml\n", 0), 0u);
  EXPECT_NE(ReadBytes(Tree.Path("Результат/t/a.xml")).find("<Russian>Old</Russian>"),
            std::string::npos);
  EXPECT_EQ(Out.substr(Out.size() - 8), "Finish!\n");
  EXPECT_EQ(Err.rfind("tagcarry: XML files merged: 1", 0), 0u);
}

TEST_F(BinaryTest, ExitStatusesOfFailureRefusalAndWrongUsage) {
  Tree.Write("new/a.xml", "<Texts");
  Tree.Write("old/a.xml", RecordsXml({{"k", "Old"}}));
  EXPECT_EQ(Tagcarry(Tree.Root(), {"new", "old", "result"}), 1);
  // The input ends after its sixth byte: the reader fails where the seventh would be.
  EXPECT_NE(Err.find("tagcarry: the run stopped while reading new/a.xml:1:7\ntagcarry: "),
            std::string::npos)
      << Err;
  EXPECT_EQ(Tagcarry(Tree.Root(), {"new", "old", "old/result"}), 2);
  EXPECT_EQ(Out, "Finish!\n");
  EXPECT_FALSE(fs::exists(Tree.Path("old/result")));
  EXPECT_EQ(Tagcarry(Tree.Root(), {"--bogus"}), 64);
}

TEST_F(BinaryTest, CarriesTheExampleModOver) {
  const std::string examples = std::string(TAGCARRY_SOURCE_DIR) + "/examples";
  const TTreeSnapshot before = Snapshot(examples);
  ASSERT_EQ(Tagcarry(Tree.Root(),
                     {examples + "/Новая версия мода", examples + "/Старая версия мода", "result"}),
            0)
      << Err;
  EXPECT_EQ(Snapshot(examples), before);
  EXPECT_NE(Out.find("Изменены 3 тегов\nРезультат: result/data/texts/items.xml  .....ok\n"),
            std::string::npos)
      << Out;
  const std::string items = ReadBytes(Tree.Path("result/data/texts/items.xml"));
  // "Железный меч" in Windows-1251: the old text carried over, bytes untouched.
  EXPECT_NE(items.find("<Russian>\xC6\xE5\xEB\xE5\xE7\xED\xFB\xE9 \xEC\xE5\xF7</Russian>"),
            std::string::npos);
  EXPECT_NE(items.find("<Russian>Silver ring</Russian>"), std::string::npos);
  EXPECT_EQ(ReadBytes(Tree.Path("result/data/ui/Menu.XML")),
            ReadBytes(examples + "/Новая версия мода/data/ui/Menu.XML"));
  EXPECT_FALSE(fs::exists(Tree.Path("result/data/texts/removed.xml")));
}

} // namespace tagcarry
