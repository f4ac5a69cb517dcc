// Runs the built tagcarry binary as a user would.

#include "support/CarryOverFixture.h"
#include "tests/support/RunProgram.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <regex>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// Each row of the records table as "status|key|source changed|result text", the key
// followed by "*" where it is marked as duplicated.
std::vector<std::string> RecordRows(const std::string& Dom) {
  static const std::regex row(
      "<tr class=\"s-[a-z-]+(?: stale)?\"><td>([^<]*?) ?(<span[^>]*>[^<]*</span>)?"
      "</td><td class=\"status\">([^<]*?)(?: <span class=\"recoded\">[^<]*</span>)?</td><td "
      "class=\"stale\">([^<]*)</td><td>[^<]*</td>"
      "<td>(?:[^<]|</?(?:del|ins)>)*</td><td>[^<]*</td><td(?: class=\"ditto\")?>[^<]*</td>"
      "<td>([^<]*)</td></tr>");
  std::vector<std::string> rows;
  for (auto it = std::sregex_iterator(Dom.begin(), Dom.end(), row); it != std::sregex_iterator();
       ++it)
    rows.push_back((*it)[3].str() + "|" + (*it)[1].str() + ((*it)[2].matched ? "*" : "") + "|" +
                   (*it)[4].str() + "|" + (*it)[5].str());
  return rows;
}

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
  // A structured text takes the old word with its forms; a placeholder leaves "Лучник".
  const std::string units = ReadBytes(Tree.Path("result/data/texts/units.xml"));
  EXPECT_NE(units.find("<Text>\xCC\xE5\xF7\xED\xE8\xEA</Text>\r\n   <Gender>Male</Gender>\r\n"
                       "   <Plural>0</Plural>"),
            std::string::npos);
  EXPECT_NE(units.find("<Text>\xCB\xF3\xF7\xED\xE8\xEA</Text>"), std::string::npos);
  // The Windows-1251 texts of the old places.xml arrive in its UTF-8 successor as UTF-8.
  EXPECT_NE(Out.find("Перекодированы 2 текстов: result/data/texts/places.xml\n"), std::string::npos)
      << Out;
  const std::string places = ReadBytes(Tree.Path("result/data/texts/places.xml"));
  EXPECT_NE(places.find("<Russian>Столица</Russian>"), std::string::npos);
  EXPECT_NE(places.find("<Russian>Réunion</Russian>"), std::string::npos);
}

// The example's HTML report opened in a real browser: headless Chromium loads the page from
// disk and dumps the document it built, which must hold the expected rows.
TEST_F(BinaryTest, TheExamplesReportShowsEveryRecordInABrowser) {
  SKIP_ON_WINDOWS("renders the report in the Linux build of Chromium");
  NewFolderName = "Новая версия мода";
  OldFolderName = "Старая версия мода";
  const std::string report = Tree.Path("report.html");
  ASSERT_EQ(Tagcarry(std::string(TAGCARRY_SOURCE_DIR) + "/examples",
                     {"-q", "--dry-run", "--report", report, "Новая версия мода",
                      "Старая версия мода", Tree.Path("result")}),
            0)
      << Err;
  const std::string dom = Tree.Path("dom.html");
  ASSERT_EQ(
      RunProgram("/usr/bin/chromium",
                 {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--user-data-dir=" + Tree.Path("profile"), "--dump-dom", "file://" + report},
                 Tree.Root(), dom, Tree.Path("chromium.log")),
      0)
      << "headless Chromium could not render the report (scripts/install-deps test installs it)";
  const std::string page = ReadBytes(dom);
  // One section per file; the file without an old partner is there too. Sorted here, since
  // the folder listing's order decides which files of a folder come first.
  std::vector<std::string> rows = RecordRows(page);
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "carried|dlg.trader.bye|yes|Доброй дороги.",
                      "carried|dlg.trader.hello|no|Добро пожаловать, путник!",
                      "carried|dlg.trader|no|Торговец",
                      "carried|item.note|no|Записка \"Тайна\" &amp; ключ",
                      "carried|item.shield|no|Дубовый щит",
                      "carried|item.sword|no|Железный меч",
                      "carried|place.capital|no|Столица",
                      "carried|place.island|no|Réunion",
                      "carried|unit.knight|no|Рыцарь",
                      "carried|unit.swordsman|no|Мечник",
                      "gone|item.lamp|no|",
                      "kept: old was a placeholder|unit.archer|no|Лучник",
                      "new|item.Lamp|no|Oil lamp",
                      "new|item.bow|no|Long bow",
                      "new|quest.caravan|no|Guard the caravan",
                      "no element|item.map|no|",
                      "same|item.potion|no|Зелье лечения",
                      "same|place.harbour|no|Гавань",
                      "untranslated|item.axe|no|Battle axe",
                      "untranslated|item.ring*|no|Silver ring",
                  }));
  // The stale row shows how its English changed, word by word.
  EXPECT_NE(page.find("<td>Safe <del>roads.</del><ins>roads, friend.</ins></td>"),
            std::string::npos);
  EXPECT_NE(page.find("19 records: 10 carried, 2 same, 1 kept (old was a placeholder), "
                      "2 untranslated, 3 new, 1 without a Russian element; 1 gone from the old "
                      "files, 1 with a changed source"),
            std::string::npos);
}

} // namespace tagcarry
