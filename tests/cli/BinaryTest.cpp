// Runs the built tagcarry binary as a user would, through the shell.

#include "support/CarryOverFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& Text) {
  std::string quoted = "'";
  for (char c : Text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class BinaryTest : public TCarryOverFixture {
protected:
  // Runs "cd Folder && tagcarry Args" with standard output and error captured in files.
  int Tagcarry(const std::string& Folder, const std::string& Args) {
    const std::string command = "cd " + Quoted(Folder) + " && " + Quoted(TAGCARRY_CLI_BINARY) +
                                " " + Args + " >" + Quoted(Tree.Path("stdout")) + " 2>" +
                                Quoted(Tree.Path("stderr")) + " </dev/null";
    int status = -1;
    Around(Folder + "/" + NewFolderName, Folder + "/" + OldFolderName,
           [&] { status = std::system(command.c_str()); });
    Out = ReadBytes(Tree.Path("stdout"));
    Err = ReadBytes(Tree.Path("stderr"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
  EXPECT_EQ(Tagcarry(Tree.Root(), ""), 0) << Err;
  EXPECT_EQ(Out.rfind("Обрабатываю файл: " + Tree.Root() + "/Новая версия мода/t/a.xml\n", 0), 0u);
  EXPECT_NE(ReadBytes(Tree.Path("Результат/t/a.xml")).find("<Russian>Old</Russian>"),
            std::string::npos);
  EXPECT_EQ(Out.substr(Out.size() - 8), "Finish!\n");
  EXPECT_EQ(Err.rfind("tagcarry: XML files merged: 1", 0), 0u);
}

TEST_F(BinaryTest, ExitStatusesOfFailureRefusalAndWrongUsage) {
  Tree.Write("new/a.xml", "<Texts");
  Tree.Write("old/a.xml", RecordsXml({{"k", "Old"}}));
  EXPECT_EQ(Tagcarry(Tree.Root(), "new old result"), 1);
  EXPECT_NE(Err.find("tagcarry: the run stopped while reading new/a.xml\ntagcarry: "),
            std::string::npos)
      << Err;
  EXPECT_EQ(Tagcarry(Tree.Root(), "new old old/result"), 2);
  EXPECT_EQ(Out, "Finish!\n");
  EXPECT_FALSE(fs::exists(Tree.Path("old/result")));
  EXPECT_EQ(Tagcarry(Tree.Root(), "--bogus"), 64);
}

TEST_F(BinaryTest, CarriesTheExampleModOver) {
  const std::string examples = std::string(TAGCARRY_SOURCE_DIR) + "/examples";
  const TTreeSnapshot before = Snapshot(examples);
  ASSERT_EQ(Tagcarry(Tree.Root(), Quoted(examples + "/Новая версия мода") + " " +
                                      Quoted(examples + "/Старая версия мода") + " result"),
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
