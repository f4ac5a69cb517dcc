// What a run says about bytes that come from files and file names: every byte of them, and
// control bytes shown, not acted on; and where in a file reading failed.

#include "FaultRunFixture.h"

#include "cli/CommandLine.h"

#include <iostream>

namespace tagcarry {

TEST_F(TFaultRun, ParseFailuresTellTheLineAndColumnAndEveryByte) {
  const struct {
    const char* Name;
    std::string NewBytes, OldBytes;
    const char* Failing; // "new" or "old"
    std::string Where, Message;
  } cases[] = {
      {"new file: an escape sequence and a NUL in the tag names",
       std::string("<Texts>\r\n<Ru\x1b[2Jssian>x</Ru\0ssian>\r\n</Texts>\r\n", 41),
       RecordsXml({{"k", "old"}}, Windows1251), "new", "2:15",
       "Invalid XML Element: Erroneous end of tag, expecting </Ru\\x1B[2Jssian> but "
       "</Ru\\x00ssian> found."},
      {"old file: the fourth line", RecordsXml({{"k", ""}}, Windows1251),
       "<?xml version=\"1.0\"?>\r\n<Texts>\r\n  <Text>\r\n  </Txet>\r\n</Texts>\r\n", "old", "4:3",
       "Invalid XML Element: Erroneous end of tag, expecting </Text> but </Txet> found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Scratch.Write("new/a.xml", c.NewBytes);
    Scratch.Write("old/a.xml", c.OldBytes);
    const TChildOutcome outcome = Run();
    const std::string failing = Scratch.Path(std::string(c.Failing) + "/a.xml");
    EXPECT_EQ(outcome.ExitStatus, 1);
    EXPECT_EQ(outcome.Err, "tagcarry: the run stopped while reading " + failing + ":" + c.Where +
                               "\ntagcarry: " + c.Message + "\n");
  }
}

TEST_F(TFaultRun, ControlBytesInNamesReachATerminalShown) {
  // A file name that would turn a terminal's text red, in a log line.
  const std::string name = "b\x1b[31m.xml";
  Scratch.Write("new/" + name, RecordsXml({{"k", ""}}, Windows1251));
  Scratch.Folder("old");
  const struct {
    const char* Name;
    bool OutIsTerminal;
    std::string Shown;
  } cases[] = {{"standard output a terminal", true, "b\\x1B[31m.xml"},
               {"standard output a file: every byte kept", false, name}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChildOutcome outcome = RunInChild([&] {
      return RunCommandLine({NewPath(""), OldPath(""), ResultPath("")}, std::cout, std::cerr, false,
                            c.OutIsTerminal);
    });
    EXPECT_EQ(outcome.ExitStatus, 0) << outcome.Err;
    EXPECT_TRUE(
        LogHas(outcome, "В старой версии xml-файла " + NewPath(c.Shown) + " изменений не было!"))
        << outcome.Out;
    EXPECT_EQ(outcome.Out.find('\x1b') != std::string::npos, !c.OutIsTerminal);
  }
}

} // namespace tagcarry
