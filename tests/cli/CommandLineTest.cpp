/*
 * Checks what the command line prints and the status it exits with: 0 for a finished run, 1 for a
 * failure, 2 for a refused run and 64 for wrong usage. SetUp writes a small mod, RunOnTree puts
 * the tree's three folders after the given options and runs them through Cli, and the tests
 * compare the log on standard output and the messages on standard error. The usage tests need no
 * tree, as their arguments are turned down or answered before a run.
 */
#include "InProcess.h"
#include "cli/Progress.h"
#include "support/CarryOverFixture.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// Expects Text to end with a line break, which is cut off first: "a\nb\n" gives "b". When no other
// break is left, rfind gives npos, and npos + 1 wraps to 0, so a single line comes back whole.
std::string LastLine(const std::string& Text) {
  const std::string body = Text.substr(0, Text.size() - 1);
  return body.substr(body.rfind('\n') + 1);
}

class CommandLineTest : public TCarryOverFixture {
protected:
  // The mod holds one record file to merge and one file to copy, which is where "merged: 1",
  // "copied: 1" and the "/2]" of the progress come from.
  void SetUp() override { WriteSmallMod(); }

  // Runs the command line on the tree, checking that the sources stay as they were.
  TOutput RunOnTree(std::vector<std::string> Options = {}, bool ErrIsTerminal = false) {
    TOutput output{};
    // Given without the trailing "/" that NewDir() and ResultDir() have, while the log is expected
    // to show the paths with one delimiter between folder and file.
    const std::vector<std::string> folders = {Tree.Path("new"), Tree.Path("old"),
                                              Tree.Path("result")};
    // The folders go last, so an option that takes a value must bring it along in Options.
    Options.insert(Options.end(), folders.begin(), folders.end());
    Around(NewDir(), [&] { output = Cli(Options, ErrIsTerminal); });
    return output;
  }

  // The whole log of a run on the small mod. The copied readme.txt leaves no line in it.
  std::string ExpectedLog() const {
    return "Обрабатываю файл: " + NewDir() + "data/a.xml\n" +
           "В старой версии: a.xml найдено 1 тегов\n" + "Изменены 1 тегов\n" +
           "Результат: " + ResultDir() + "data/a.xml  .....ok\n" + "\n" + "Finish!\n";
  }
};

} // namespace

TEST_F(CommandLineTest, LogsToStandardOutputAndSumsUpOnStandardError) {
  const TOutput output = RunOnTree();
  EXPECT_EQ(output.Status, 0);
  EXPECT_EQ(output.Out, ExpectedLog());
  // The time differs from run to run, so just the beginning is compared. The count of line breaks
  // below makes sure that the summary is a single line.
  EXPECT_EQ(output.Err.rfind("tagcarry: XML files merged: 1, files copied: 1, lists changed: 1, "
                             "time: ",
                             0),
            0u);
  EXPECT_EQ(std::count(output.Err.begin(), output.Err.end(), '\n'), 1);
  EXPECT_EQ(ReadBytes(ResultDir() + "readme.txt"), "copied\n");
}

TEST_F(CommandLineTest, QuietKeepsStandardOutputEmpty) {
  // The second pass runs over the result of the first, which must neither refuse it nor change the
  // counts.
  for (const char* quiet : {"-q", "--quiet"}) {
    const TOutput output = RunOnTree({quiet});
    EXPECT_EQ(output.Status, 0);
    EXPECT_EQ(output.Out, "");
    EXPECT_NE(output.Err.find("XML files merged: 1"), std::string::npos);
  }
}

TEST_F(CommandLineTest, QuietStillTellsEachFailure) {
  SKIP_ON_WINDOWS("reads a file of /proc");
  // Tells a size of 0 and fails at the first byte.
  fs::create_symlink("/proc/self/mem", Tree.Path("new/mem.dat"));
  // Quiet empties the log alone: the sentence about the unreadable file and the count of failures
  // still reach standard error, and the status becomes 1.
  const TOutput output = RunOnTree({"-q"});
  EXPECT_EQ(output.Status, 1);
  EXPECT_EQ(output.Out, "");
  EXPECT_EQ(output.Err.rfind("tagcarry: Не удалось прочитать: " + NewDir() +
                                 "mem.dat (Input/output error)\n",
                             0),
            0u)
      << output.Err;
  EXPECT_NE(output.Err.find(FailureCountSentence(1)), std::string::npos);
}

// The order of the folder listing decides which of the two files is met first, so either is
// accepted beside "[1/2] ".
TEST_F(CommandLineTest, ShowsProgressOnATerminalOnly) {
  const TOutput output = RunOnTree({}, true);
  EXPECT_EQ(output.Status, 0);
  EXPECT_EQ(output.Out, ExpectedLog()); // standard output is never touched by progress
  // The first file met is shown, however long the path of the scratch folder is.
  EXPECT_TRUE(output.Err.find("[1/2] " + ShownPath(NewDir() + "data/a.xml")) != std::string::npos ||
              output.Err.find("[1/2] " + ShownPath(NewDir() + "readme.txt")) != std::string::npos)
      << output.Err;
  // The progress line is wiped before the summary takes its place.
  const std::string summary = LastLine(output.Err);
  // "\r" goes back to the start of the line and "\x1b[K" erases to its end. Cutting at the last
  // "\r" leaves what stays visible, which must be that wipe followed by the summary.
  EXPECT_EQ(summary.substr(summary.rfind('\r')).rfind("\r\x1b[Ktagcarry: XML files merged: 1", 0),
            0u);
  // Without a terminal no progress is drawn, so no "\r" may end up in a redirected standard error.
  EXPECT_EQ(RunOnTree().Err.find('\r'), std::string::npos);
}

// Log and progress on one terminal: each log line starts on a line of its own, never glued
// to the progress line drawn before it.
TEST_F(CommandLineTest, LogLinesStartOnTheirOwnLineBesideTheProgress) {
  // One stream takes both outputs, so the text holds log and progress in the order in which they
  // were written.
  std::ostringstream terminal;
  int status = 0;
  Around(NewDir(), [&] {
    status = RunCommandLine({Tree.Path("new"), Tree.Path("old"), Tree.Path("result")}, terminal,
                            terminal, true, true);
  });
  EXPECT_EQ(status, 0);
  std::istringstream lines(terminal.str());
  for (std::string line; std::getline(lines, line);) {
    // What a terminal would still show of the line is the part from its last "\r" on. A log line
    // written straight after the progress would have "/2] " in that part.
    const std::string shown =
        line.substr(line.rfind('\r') == std::string::npos ? 0 : line.rfind('\r'));
    EXPECT_EQ(shown.find("/2] "), std::string::npos) << line;
  }
  EXPECT_NE(terminal.str().find("/2] "), std::string::npos); // the progress was drawn
}

TEST(ProgressTest, ShowsTheEndOfALongPathFromACharacterOn) {
  const std::string sixty(60, 'p');
  const std::string cyrillic = "\xD0\xAF"; // one character, two bytes
  // Sixty bytes are shown whole, and of a longer path the last sixty follow "...". In the last
  // case the path has 1 + 2 + 59 = 62 bytes, so the cut leaves the second byte of the two-byte
  // character. That byte is dropped too, and 59 letters remain.
  const struct {
    std::string Path, Shown;
  } cases[] = {{"/short/a.xml", "/short/a.xml"},
               {sixty, sixty},
               {"/x" + sixty, "..." + sixty},
               {cyrillic + sixty.substr(2), cyrillic + sixty.substr(2)},
               {"/x" + cyrillic + sixty.substr(2), "..." + cyrillic + sixty.substr(2)},
               // The cut falls inside the character, which is left out whole.
               {"/" + cyrillic + sixty.substr(1), "..." + sixty.substr(1)}};
  for (const auto& c : cases)
    EXPECT_EQ(ShownPath(c.Path), c.Shown) << c.Path;
}

TEST_F(CommandLineTest, RefusedRunExitsWithTwo) {
  struct TCase {
    std::string Result, Message;
  };
  // The first result lies inside the old folder. The second lies in a folder that does not exist,
  // and its message takes two lines, both starting with "tagcarry: ". A refused run still logs
  // "Finish!", unlike the failed run tested below.
  for (const TCase& c :
       {TCase{Tree.Path("old/res"), "Результат должен размещаться отдельно от источника!!!"},
        TCase{Tree.Path("missing/res"),
              "cannot create " + Tree.Path("missing/res") + ": " +
                  SystemReason("No such file or directory", WinPathNotFound) +
                  "\ntagcarry: Cannot create directory"}}) {
    TOutput output{};
    Around(NewDir(), [&] { output = Cli({Tree.Path("new"), Tree.Path("old"), c.Result}); });
    EXPECT_EQ(output.Status, 2);
    EXPECT_EQ(output.Out, "Finish!\n");
    EXPECT_EQ(output.Err, "tagcarry: " + c.Message + "\n");
  }
}

TEST_F(CommandLineTest, FailureExitsWithOneNamingTheFile) {
  // "</Texts>" comes while <Tag> is still open. Before it stand 7 bytes of "<Texts>", 5 of "<Tag>"
  // and the "k", 13 in all.
  Tree.Write("new/data/a.xml", "<Texts><Tag>k</Texts>");
  const TOutput output = RunOnTree();
  EXPECT_EQ(output.Status, 1);
  EXPECT_EQ(output.Out.find("Finish!"), std::string::npos);
  // The log breaks off at the file being worked on, whose line is written before the file is read.
  EXPECT_EQ(LastLine(output.Out), "Обрабатываю файл: " + NewDir() + "data/a.xml");
  // The failing byte is the "<" of "</Texts>", the fourteenth of the only line.
  const std::string expected =
      "tagcarry: the run stopped while reading " + NewDir() + "data/a.xml:1:14\n";
  ASSERT_EQ(output.Err.rfind(expected, 0), 0u) << output.Err;
  // The reader's reason follows on a line of its own. Its beginning is compared and the rest left
  // open.
  const std::string last = output.Err.substr(expected.size());
  EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 1);
  EXPECT_EQ(last.rfind("tagcarry: Invalid ", 0), 0u) << last;
}

TEST_F(CommandLineTest, JobsChangeNothingInTheLog) {
  // The number is given in the four accepted spellings: short or long, apart or joined. Seven jobs
  // are more than the one file pair there is, which must not matter either.
  for (const std::vector<std::string>& jobs :
       {std::vector<std::string>{"-j", "1"}, {"-j3"}, {"--jobs", "2"}, {"--jobs=7"}}) {
    // Lets the runs start alike, without a result from the one before.
    fs::remove_all(ResultDir());
    const TOutput output = RunOnTree(jobs);
    EXPECT_EQ(output.Status, 0) << output.Err;
    EXPECT_EQ(output.Out, ExpectedLog());
  }
}

TEST_F(CommandLineTest, DoubleDashEndsTheOptions) {
  Tree.Write("-new/a.txt", "dash\n");
  TOutput output{};
  // The new folder is not NewDir() here, so it is passed to Around as the one to be compared.
  Around(Tree.Path("-new"), [&] {
    output = Cli({"-q", "--", Tree.Path("-new"), Tree.Path("old"), Tree.Path("result")});
  });
  EXPECT_EQ(output.Status, 0);
  EXPECT_EQ(ReadBytes(ResultDir() + "a.txt"), "dash\n");
}

TEST(CommandLineUsageTest, HelpAndVersion) {
  // Both spellings print the usage in English and in Russian on standard output, since help that
  // was asked for is no error.
  for (const char* help : {"-h", "--help"}) {
    const TOutput output = Cli({help});
    EXPECT_EQ(output.Status, 0);
    EXPECT_NE(output.Out.find("Usage: tagcarry"), std::string::npos);
    EXPECT_NE(output.Out.find("Использование: tagcarry"), std::string::npos);
    EXPECT_EQ(output.Err, "");
  }
  const TOutput version = Cli({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out,
            "tagcarry 1.0.0\nCopyright (c) 2026 tagcarry developers. MIT License.\n");
}

// The parameter is a whole list of arguments.
class WrongUsageTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WrongUsageTest, ExitsWithSixtyFourAndSaysWhy) {
  const TOutput output = Cli(GetParam());
  EXPECT_EQ(output.Status, 64);
  EXPECT_EQ(output.Out, "");
  EXPECT_EQ(output.Err.rfind("tagcarry: ", 0), 0u);
  EXPECT_NE(output.Err.find("tagcarry --help"), std::string::npos);
}

// The cases are unknown options, one, two or four folders instead of three, a job count of zero or
// one that is no number, and "-j" at the end without its value. An empty list is not among them,
// because a run without folders takes the default ones.
INSTANTIATE_TEST_SUITE_P(Cases, WrongUsageTest,
                         ::testing::Values(std::vector<std::string>{"-x"},
                                           std::vector<std::string>{"--frobnicate", "a", "b", "c"},
                                           std::vector<std::string>{"only-one"},
                                           std::vector<std::string>{"a", "b"},
                                           std::vector<std::string>{"a", "b", "c", "d"},
                                           std::vector<std::string>{"-j", "0", "a", "b", "c"},
                                           std::vector<std::string>{"--jobs=x", "a", "b", "c"},
                                           std::vector<std::string>{"a", "b", "c", "-j"}));

// The reason names what is wrong, not what a swallowed folder made of the rest.
TEST(CommandLineUsageTest, SaysWhichOptionIsWrong) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Reason;
  };
  // In the first case "--dry-run" is not taken as the charset. In the third, "a" is taken, which
  // leaves two folders, yet the charset is named and not the number of folders. "--language
  // English" clashes without a second option, so the source language is English when none is
  // given. The last case has no folders, and the clash is still what gets reported.
  for (const TCase& c : {
           TCase{{"--report-charset", "--dry-run", "a", "b", "c"},
                 "option '--report-charset' needs a value"},
           TCase{{"--report-charset=", "a", "b", "c"}, "option '--report-charset' needs a value"},
           TCase{{"--report-charset", "a", "b", "c"}, "unknown report charset 'a'"},
           TCase{{"--language", "English", "a", "b", "c"},
                 "the carried language and the source language are both 'English'"},
           TCase{{"--language=German", "--source-language", "German"},
                 "the carried language and the source language are both 'German'"},
       }) {
    const TOutput output = Cli(c.Args);
    EXPECT_EQ(output.Status, 64) << c.Args[0];
    // Compares the beginning alone, so text may follow the reason.
    EXPECT_EQ(output.Err.rfind("tagcarry: " + c.Reason, 0), 0u) << output.Err;
  }
}

} // namespace tagcarry
