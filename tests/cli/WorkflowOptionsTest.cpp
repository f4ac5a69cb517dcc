// The translator's options through the command line, in-process: the report and its
// statistics line, where the report may go, dry runs, other languages and keep-layout
// results.

#include "InProcess.h"
#include "support/CarryOverFixture.h"
#include "xml/XmlDocument.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The bytes a document loaded from Path saves to: the same for the same tree.
std::string TreeOf(const std::string& Path) {
  TXmlDocument document;
  document.LoadFromFile(Path);
  TMemoryStream stream;
  document.SaveToStream(stream);
  return stream.ToString();
}

class WorkflowOptionsTest : public TCarryOverFixture {
protected:
  void SetUp() override {
    Tree.Write("new/data/a.xml", RecordsXml({{"carried", "", "Sword"},
                                             {"stale", "Sword", "Steel sword"},
                                             {"new", "Bow", "Bow"},
                                             {"bare", std::nullopt, "Ring"}},
                                            Windows1251));
    Tree.Write("old/data/a.xml", RecordsXml({{"carried", "\xCC\xE5\xF7", "Sword"},
                                             {"stale", "&#1052;&#1077;&#1095;", "Iron sword"},
                                             {"gone", "\xD2\xEE\xEF\xEE\xF0", "Axe"},
                                             {"bare", "x", "Ring"}},
                                            Windows1251));
    Tree.Write("new/readme.txt", "copied\n");
  }

  // The command line on the tree's three folders, checking that the sources stay as they were.
  TOutput RunOnTree(std::vector<std::string> Args) {
    for (const char* folder : {"new", "old", "result"})
      Args.push_back(Tree.Path(folder));
    TOutput output{};
    Around(NewDir(), [&] { output = Cli(Args); });
    return output;
  }
};

} // namespace

TEST_F(WorkflowOptionsTest, ReportsEveryRecordAndSumsUpOnStandardError) {
  const TOutput output = RunOnTree({"-q", "--report", Tree.Path("report.csv")});
  ASSERT_EQ(output.Status, 0) << output.Err;
  const std::vector<std::string> err = Lines(output.Err);
  ASSERT_EQ(err.size(), 2u) << output.Err;
  EXPECT_EQ(err[0], "tagcarry: 4 records: 2 carried, 0 same, 0 untranslated, 1 new, 1 without a "
                    "Russian element; 1 gone from the old files, 1 with a changed source");
  EXPECT_EQ(err[1].rfind("tagcarry: XML files merged: 1", 0), 0u);
  EXPECT_EQ(Slashed(ReadBytes(Tree.Path("report.csv"))),
            "\xEF\xBB\xBF"
            "file,key,status,source changed,duplicated key,old English,new English,old Russian,"
            "new Russian,result Russian,recoded\r\n"
            "data/a.xml,carried,carried,no,no,Sword,Sword,Меч,,Меч,\r\n"
            "data/a.xml,stale,carried,yes,no,Iron sword,Steel sword,Меч,Sword,Меч,\r\n"
            "data/a.xml,new,new,no,no,,Bow,,Bow,Bow,\r\n"
            "data/a.xml,bare,no element,no,no,Ring,Ring,x,,,\r\n"
            "data/a.xml,gone,gone,no,no,Axe,,Топор,,,\r\n");
  // The result is the plain run's: the report changes nothing else.
  EXPECT_NE(ReadBytes(ResultDir() + "data/a.xml").find("<Russian>&#1052;&#1077;&#1095;</Russian>"),
            std::string::npos);
}

TEST_F(WorkflowOptionsTest, ReportCharsetOverridesTheGuess) {
  ASSERT_EQ(
      RunOnTree({"-q", "--report-charset", "latin1", "--report=" + Tree.Path("r.csv")}).Status, 0);
  EXPECT_NE(Slashed(ReadBytes(Tree.Path("r.csv")))
                .find("data/a.xml,carried,carried,no,no,Sword,Sword,Ìå÷"),
            std::string::npos);
}

TEST_F(WorkflowOptionsTest, WrongUsageWritesNothing) {
  SKIP_ON_WINDOWS("makes a symbolic link to a folder");
  fs::create_directory_symlink(NewDir(), Tree.Path("link-to-new"));
  fs::create_symlink("/dev/null", Tree.Path("null.csv"));
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--report", Tree.Path("report.txt")},
           {"--report", Tree.Path("report")},
           {"--report", NewDir() + "report.html"},
           {"--report", OldDir() + "data/report.csv"},
           {"--report", Tree.Path("link-to-new/report.html")},
           {"--report", Tree.Path("null.csv")},
           {"--report-charset", "koi8-r", "--report", Tree.Path("r.csv")},
           {"--old-charset", "koi8-r"},
           {"--language", ""},
       }) {
    const TOutput output = RunOnTree(args);
    EXPECT_EQ(output.Status, 64) << args[1];
    EXPECT_EQ(output.Out, "");
    EXPECT_NE(output.Err.find("Try 'tagcarry --help'"), std::string::npos);
    EXPECT_FALSE(fs::exists(ResultDir())) << args[1];
  }
  EXPECT_EQ(Cli({"--report"}).Status, 64); // the option's value is missing
}

// Single-byte old texts arrive in a UTF-8 new file as UTF-8, in the charset the user names.
TEST_F(WorkflowOptionsTest, OldCharsetNamesHowOldTextsAreConverted) {
  Tree.Write("new/data/u.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                               "<T><R><Tag>k</Tag><Russian>Ž</Russian></R></T>\n");
  Tree.Write("old/data/u.xml", "<T><R><Tag>k</Tag><Russian>\x8E\xE8</Russian></R></T>\n");
  const TOutput told = RunOnTree({"--old-charset", "cp1250"});
  ASSERT_EQ(told.Status, 0) << told.Err;
  EXPECT_NE(ReadBytes(ResultDir() + "data/u.xml").find("<Russian>Žč</Russian>"), std::string::npos);
  EXPECT_NE(told.Out.find("Перекодированы 1 текстов: "), std::string::npos) << told.Out;
  // Told from the text itself, bytes without a Latin letter beside them are Windows-1251.
  ASSERT_EQ(RunOnTree({"-q"}).Status, 0);
  EXPECT_NE(ReadBytes(ResultDir() + "data/u.xml").find("<Russian>Ћи</Russian>"), std::string::npos);
}

TEST_F(WorkflowOptionsTest, ReportThatCannotBeWrittenFailsTheRun) {
  Tree.Folder("taken.html");
  const TOutput output = RunOnTree({"-q", "--report", Tree.Path("taken.html")});
  EXPECT_EQ(output.Status, 1);
  EXPECT_NE(output.Err.find("tagcarry: cannot write the report " + Tree.Path("taken.html")),
            std::string::npos)
      << output.Err;
}

TEST_F(WorkflowOptionsTest, DryRunWritesOnlyTheReport) {
  const TOutput plain = RunOnTree({});
  fs::remove_all(ResultDir());
  const TOutput dry = RunOnTree({"--dry-run", "--keep-layout", "--report", Tree.Path("r.html")});
  EXPECT_EQ(dry.Status, 0) << dry.Err;
  EXPECT_EQ(dry.Out, plain.Out);
  EXPECT_FALSE(fs::exists(ResultDir()));
  EXPECT_TRUE(fs::is_regular_file(Tree.Path("r.html")));
}

TEST_F(WorkflowOptionsTest, CarriesAnyLanguage) {
  Tree.Write("new/data/a.xml", "<T><R><Tag>k</Tag><German/><Russian>r</Russian></R></T>");
  Tree.Write("old/data/a.xml", "<T><R><Tag>k</Tag><German>Schwert</German><Russian>x</Russian>"
                               "</R></T>");
  const TOutput output = RunOnTree({"-q", "--language", "German", "--report", Tree.Path("r.csv")});
  ASSERT_EQ(output.Status, 0) << output.Err;
  const std::string result = ReadBytes(ResultDir() + "data/a.xml");
  EXPECT_NE(result.find("<German>Schwert</German>"), std::string::npos) << result;
  EXPECT_NE(result.find("<Russian>r</Russian>"), std::string::npos) << result;
  EXPECT_EQ(Lines(output.Err)[0], "tagcarry: 1 records: 1 carried, 0 same, 0 untranslated, 0 new, "
                                  "0 without a German element; 0 gone from the old files, 0 with a "
                                  "changed source");

  // A language no file has: nothing is carried, and the statistics say why.
  const TOutput none = RunOnTree({"-q", "--language", "Klingon", "--report", Tree.Path("r.csv")});
  ASSERT_EQ(none.Status, 0) << none.Err;
  EXPECT_EQ(Lines(none.Err)[0], "tagcarry: 1 records: 0 carried, 0 same, 0 untranslated, 0 new, "
                                "1 without a Klingon element; 0 gone from the old files, 0 with a "
                                "changed source");
  EXPECT_NE(none.Err.find("lists changed: 0"), std::string::npos);
}

TEST_F(WorkflowOptionsTest, KeepLayoutChangesOnlyTheCarriedTexts) {
  const std::string newFile = "<Texts>\n\t<Text><Tag>a</Tag><Russian/></Text>\n"
                              "\t<Text><Tag>b</Tag><Russian>same</Russian></Text>\n"
                              "</Texts>\n<!-- after the root -->";
  Tree.Write("new/data/a.xml", newFile);
  Tree.Write("old/data/a.xml", "<Texts><Text><Tag>a</Tag><Russian>&#204;&#229;&#247; &amp; "
                               "co</Russian></Text><Text><Tag>b</Tag><Russian>same</Russian>"
                               "</Text></Texts>");
  const TOutput output = RunOnTree({"--keep-layout"});
  ASSERT_EQ(output.Status, 0) << output.Err;
  EXPECT_EQ(
      ReadBytes(ResultDir() + "data/a.xml"),
      "<Texts>\n\t<Text><Tag>a</Tag><Russian>&#204;&#229;&#247; &amp; co</Russian></Text>\n"
      "\t<Text><Tag>b</Tag><Russian>same</Russian></Text>\n</Texts>\n<!-- after the root -->");
  EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "copied\n");
}

// The example mod, carried over plainly and with --keep-layout: every merged file loads as
// the same tree both ways.
TEST_F(WorkflowOptionsTest, KeepLayoutResultsLoadAsThePlainResults) {
  const std::string examples = std::string(TAGCARRY_SOURCE_DIR) + "/examples/";
  for (const char* options : {"", "--keep-layout"}) {
    std::vector<std::string> args = {"-q"};
    if (*options)
      args.push_back(options);
    args.push_back(examples + "Новая версия мода");
    args.push_back(examples + "Старая версия мода");
    args.push_back(Tree.Path(*options ? "kept" : "plain"));
    const TOutput output = Cli(args);
    ASSERT_EQ(output.Status, 0) << output.Err;
  }
  for (const char* file : {"data/texts/items.xml", "data/texts/dialogs.xml", "data/texts/units.xml",
                           "data/texts/places.xml"}) {
    EXPECT_EQ(TreeOf(Tree.Path("kept/") + file), TreeOf(Tree.Path("plain/") + file)) << file;
    EXPECT_NE(ReadBytes(Tree.Path("kept/") + file), ReadBytes(Tree.Path("plain/") + file));
  }
}

// A file renamed between the versions: its records are reported under both names, new in
// the new file and gone from the old one, and the statistics count them.
TEST_F(WorkflowOptionsTest, FilesWithoutAPartnerAreReported) {
  Tree.Write("new/data/renamed.xml", RecordsXml({{"moved", "", "Helmet"}}, Windows1251));
  Tree.Write("old/data/before.xml",
             RecordsXml({{"moved", "\xD8\xEB\xE5\xEC", "Helmet"}}, Windows1251));
  const TOutput output = RunOnTree({"-q", "--report", Tree.Path("r.csv")});
  ASSERT_EQ(output.Status, 0) << output.Err;
  EXPECT_EQ(Lines(output.Err)[0],
            "tagcarry: 5 records: 2 carried, 0 same, 0 untranslated, 2 new, 1 without a Russian "
            "element; 2 gone from the old files, 1 with a changed source");
  const std::string csv = Slashed(ReadBytes(Tree.Path("r.csv")));
  EXPECT_NE(csv.find("data/renamed.xml,moved,new,no,no,,Helmet,,,,\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("data/before.xml,moved,gone,no,no,Helmet,,Шлем,,,\r\n"), std::string::npos)
      << csv;
  // The file is still copied as it is.
  EXPECT_EQ(ReadBytes(ResultDir() + "data/renamed.xml"), ReadBytes(NewDir() + "data/renamed.xml"));

  ASSERT_EQ(RunOnTree({"-q", "--report", Tree.Path("r.html")}).Status, 0);
  const std::string html = Slashed(ReadBytes(Tree.Path("r.html")));
  EXPECT_NE(html.find("data/before.xml</a> <span class=\"note\">(no new file)</span>"),
            std::string::npos);
  EXPECT_NE(html.find("data/renamed.xml</a> <span class=\"note\">(no old file)</span>"),
            std::string::npos);
}

// A pair whose file is cut short: without --keep-going it ends the run, and the report tells
// what was done up to it; with it the run goes on, copies the file as it is and fails at the
// end, counting every failure.
TEST_F(WorkflowOptionsTest, KeepGoingPassesOverFailingPairs) {
  Tree.Write("new/b-cut.xml", "<Texts><Text><Tag>x</Tag>");
  Tree.Write("old/b-cut.xml", RecordsXml({{"x", "y"}}));
  Tree.Write("new/c-cut.xml", RecordsXml({{"x", ""}}));
  Tree.Write("old/c-cut.xml", "<Texts><Text>");
  Tree.Write("new/z.xml", RecordsXml({{"z", ""}}));
  Tree.Write("old/z.xml", RecordsXml({{"z", "Zed"}}));

  const TOutput stopped = RunOnTree({"-q", "-j", "1", "--report", Tree.Path("r.html")});
  EXPECT_EQ(stopped.Status, 1);
  const std::string report = Slashed(ReadBytes(Tree.Path("r.html")));
  const auto mark = report.find("<p class=\"stopped\">stopped at ");
  ASSERT_NE(mark, std::string::npos) << report;
  EXPECT_NE(report.substr(mark, report.find("</p>", mark) - mark).find("-cut.xml:1:"),
            std::string::npos)
      << report;
  fs::remove_all(ResultDir());

  const TOutput going =
      RunOnTree({"--keep-going", "-j", "2", "--report", Tree.Path("r.html"), "--dry-run"});
  EXPECT_EQ(going.Status, 1);
  const TOutput kept = RunOnTree({"--keep-going", "--report", Tree.Path("r.csv")});
  EXPECT_EQ(kept.Status, 1);
  EXPECT_NE(kept.Out.find("Не удалось прочитать: " + Slashed(NewDir()) + "b-cut.xml:1:"),
            std::string::npos)
      << kept.Out;
  EXPECT_NE(kept.Out.find("Не удалось прочитать: " + Slashed(OldDir()) + "c-cut.xml:1:"),
            std::string::npos);
  EXPECT_NE(kept.Err.find("tagcarry: 2 files or folders could not be written or read"),
            std::string::npos)
      << kept.Err;
  EXPECT_EQ(ReadBytes(ResultDir() + "b-cut.xml"), ReadBytes(NewDir() + "b-cut.xml"));
  EXPECT_EQ(ReadBytes(ResultDir() + "c-cut.xml"), ReadBytes(NewDir() + "c-cut.xml"));
  EXPECT_NE(ReadBytes(ResultDir() + "z.xml").find("Zed"), std::string::npos);
  EXPECT_NE(ReadBytes(Tree.Path("r.csv")).find("z.xml,z,carried"), std::string::npos);
  EXPECT_EQ(going.Out, kept.Out);

  // An old file the whole tree's table could not read is read by its pair, which tells why.
  fs::remove_all(ResultDir());
  const TOutput across = RunOnTree({"--keep-going", "--across-files"});
  EXPECT_EQ(across.Status, 1);
  EXPECT_NE(across.Out.find("Не удалось прочитать: " + Slashed(OldDir()) + "c-cut.xml:1:"),
            std::string::npos)
      << across.Out;
}

// With --across-files a key missing from its old file takes its text from any old file: a
// renamed file is merged with its old name's texts, and a key in two old files takes the one
// of the same file name.
TEST_F(WorkflowOptionsTest, AcrossFilesFindsKeysInTheWholeOldTree) {
  Tree.Write("new/data/renamed.xml", RecordsXml({{"moved", "", "Helmet"}}, Windows1251));
  Tree.Write("old/data/before.xml",
             RecordsXml({{"moved", "\xD8\xEB\xE5\xEC", "Helmet"}}, Windows1251));
  Tree.Write("new/more/items.xml", RecordsXml({{"twice", "", "Cup"}}));
  Tree.Write("old/elsewhere.xml", RecordsXml({{"twice", "Other", "Cup"}}));
  Tree.Write("old/kept/items.xml", RecordsXml({{"twice", "Same name", "Cup"}}));
  // An English placeholder in another old file never replaces a translation.
  Tree.Write("new/more/own.xml", RecordsXml({{"mine", "Translated", "Bowl"}}));
  Tree.Write("old/other.xml", RecordsXml({{"mine", "Bowl", "Bowl"}}));

  const TOutput output = RunOnTree({"-q", "--across-files", "--report", Tree.Path("r.csv")});
  ASSERT_EQ(output.Status, 0) << output.Err;
  EXPECT_NE(ReadBytes(ResultDir() + "more/own.xml").find("<Russian>Translated</Russian>"),
            std::string::npos);
  EXPECT_NE(ReadBytes(ResultDir() + "data/renamed.xml").find("<Russian>\xD8\xEB\xE5\xEC</Russian>"),
            std::string::npos);
  EXPECT_NE(ReadBytes(ResultDir() + "more/items.xml").find("<Russian>Same name</Russian>"),
            std::string::npos);
  const std::string csv = Slashed(ReadBytes(Tree.Path("r.csv")));
  EXPECT_NE(csv.find("data/renamed.xml,moved,carried from data/before.xml,no,no,,Helmet,Шлем,,"
                     "Шлем,\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("more/items.xml,twice,carried from kept/items.xml,"), std::string::npos);
  // The pairs' own keys are carried as before, also when their tables come from the whole
  // tree's (no report asks for more of the old files).
  EXPECT_NE(csv.find("data/a.xml,carried,carried,"), std::string::npos);
  const std::string withReport = ReadBytes(ResultDir() + "data/a.xml");
  fs::remove_all(ResultDir());
  const TOutput plain = RunOnTree({"--across-files", "-j", "1"});
  ASSERT_EQ(plain.Status, 0) << plain.Err;
  EXPECT_EQ(ReadBytes(ResultDir() + "data/a.xml"), withReport);
  EXPECT_NE(plain.Out.find("В старой версии: a.xml найдено 4 тегов"), std::string::npos)
      << plain.Out;
}

TEST(WorkflowOptionsHelpTest, HelpTellsEveryOptionInBothLanguages) {
  const TOutput output = Cli({"--help"});
  ASSERT_EQ(output.Status, 0);
  const std::string& help = output.Out;
  const std::string english = help.substr(0, help.find("Использование:"));
  const std::string russian = help.substr(english.size());
  for (const std::string& part : {english, russian}) {
    for (const char* option :
         {"--keep-layout", "--report ", "--report-charset", "--language", "--source-language",
          "--dry-run", "--old-charset", "--keep-going", "--across-files"})
      EXPECT_NE(part.find(option), std::string::npos) << option;
    EXPECT_NE(part.find("tagcarry --keep-layout --report report.html"), std::string::npos);
  }
}

} // namespace tagcarry
