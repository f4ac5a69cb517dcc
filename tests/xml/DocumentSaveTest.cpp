/*
 * Checks the exact bytes a save writes, and what remains when it fails. Most tests start from the
 * small tree made in SetUp and compare the output with DefaultDeclaration followed by Body,
 * whether it went to a stream, a string or a file in a temporary folder. Failures are judged by
 * the message of the exception, and some also by the number of open descriptors. Saves that need
 * fewer rights or a file size limit run in a child process, so that the change ends with the
 * child.
 */
#include "WriterTestSupport.h"

#include "tests/support/ChildRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OpenDescriptors.h"

#include "tests/support/SystemSkips.h"
#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace tagcarry {

namespace {

namespace fs = std::filesystem;

const std::string DefaultDeclaration = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";

std::string ReadFile(const fs::path& Path) {
  return ReadBytes(Path.string());
}

void WriteFile(const fs::path& Path, const std::string& Text) {
  // The temporary stream is closed at the end of this statement, so the file is complete on
  // return; binary mode keeps line ends as given.
  std::ofstream(Path, std::ios::binary) << Text;
}

// A document with a small tree: <r a="1"><b>x &amp; y</b></r>.
class DocumentSave : public testing::Test {
protected:
  void SetUp() override {
    Doc.Root().SetName("r");
    Doc.Root().Props().Add("a", "1");
    AddElement(Doc.Root(), "b", "x & y");
  }

  TXmlDocument Doc;
  TTempTree Tree;
  // Members are initialised in the order they are declared, so Dir must stay below Tree, whose
  // root it reads.
  const fs::path Dir{Tree.Root()};
  // What the tree from SetUp must look like on output: one blank of indent per level, CR LF after
  // each line, and "&" as a numeric reference.
  const std::string Body = "<r a=\"1\">\r\n <b>x &#38; y</b>\r\n</r>\r\n";
};

TEST_F(DocumentSave, EmptyPrologGainsTheDefaultDeclarationAndKeepsIt) {
  TPieceStream first, second;
  Doc.SaveToStream(first);
  EXPECT_EQ(first.Text(), DefaultDeclaration + Body);
  ASSERT_EQ(Doc.Prolog().Count(), 1);
  EXPECT_NE(dynamic_cast<TXmlElemHeader*>(Doc.Prolog().Item(0)), nullptr);
  // The first save put the header node into the prolog itself, so this one finds the prolog filled
  // and adds nothing.
  Doc.SaveToStream(second);
  EXPECT_EQ(second.Text(), first.Text());
  EXPECT_EQ(Doc.Prolog().Count(), 1);
}

TEST_F(DocumentSave, WritesPrologNodesInOrderUnindentedBeforeTheRoot) {
  auto comment = std::make_unique<TXmlElemComment>(nullptr);
  comment->Value = " c ";
  auto doctype = std::make_unique<TXmlElemDocType>(nullptr);
  doctype->Value = "r";
  auto sheet = std::make_unique<TXmlElemSheet>(nullptr);
  sheet->Props().Add("href", "s.xsl");
  Doc.Prolog().Append(std::move(comment));
  Doc.Prolog().Append(std::move(doctype));
  Doc.Prolog().Append(std::move(sheet));
  TPieceStream stream;
  Doc.SaveToStream(stream);
  EXPECT_EQ(stream.Text(),
            "<!-- c -->\r\n<!DOCTYPE r>\r\n<?xml-stylesheet href=\"s.xsl\"?>\r\n" + Body);
  // None of the three nodes is a header, yet no declaration was added: it is enough that the
  // prolog is not empty.
  EXPECT_EQ(Doc.Prolog().Count(), 3);
}

TEST_F(DocumentSave, SaveToFileCreatesAMissingFile) {
  const fs::path path = Dir / "new.xml";
  Doc.SaveToFile(path.string());
  EXPECT_EQ(ReadFile(path), DefaultDeclaration + Body);
  // Saving to a path does not make that path the document's name.
  EXPECT_EQ(Doc.FileName(), "");
}

TEST_F(DocumentSave, SaveToFileRewritesAnExistingFileInPlace) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: checks the permission bits, which Windows does not keep";
#endif
  const fs::path path = Dir / "old.xml", link = Dir / "link.xml";
  // Far longer than the new content, so a save that did not truncate would leave a tail of "z" for
  // the comparison to find.
  WriteFile(path, std::string(10000, 'z'));
  fs::create_hard_link(path, link);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  Doc.SaveToFile(path.string());
  EXPECT_EQ(ReadFile(path), DefaultDeclaration + Body);
  // Truncated and rewritten, not replaced: the other name still sees the same file.
  EXPECT_EQ(ReadFile(link), DefaultDeclaration + Body);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

struct OpenFailure {
  const char* Title;
  std::string Name;
  std::string Expected; // %s stands for the full file name
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OpenFailure& Case, std::ostream* Out) {
  *Out << Case.Title;
}

// DocumentSave is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SaveToFileFailures : public DocumentSave, public testing::WithParamInterface<OpenFailure> {};

TEST_P(SaveToFileFailures, NameTheFileAndTheReasonAndLeaveNothingOpen) {
  const std::string name = (Dir / GetParam().Name).string();
  // Made for both cases, though only "Folder" saves onto it. The folder "none" is never created,
  // which is what makes "MissingFolder" fail.
  fs::create_directories(Dir / "folder.xml");
  const int descriptors = OpenDescriptorCount();
  std::string expected = GetParam().Expected;
  // The full name is known only at run time, as the temporary folder is part of it. Each Expected
  // must contain "%s": otherwise find gives npos and replace throws std::out_of_range.
  expected.replace(expected.find("%s"), 2, name);
  try {
    Doc.SaveToFile(name);
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.message(), expected);
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveToFileFailures,
    testing::Values(OpenFailure{"MissingFolder", "none/a.xml",
                                "Cannot create file \"%s\". " +
                                    SystemReason("No such file or directory", WinPathNotFound)},
                    OpenFailure{"Folder", "folder.xml",
                                "Cannot create file \"%s\". " +
                                    SystemReason("Is a directory", WinAccessDenied)}),
    [](const auto& info) { return std::string(info.param.Title); });

TEST_F(DocumentSave, AFullDeviceFailsTheSaveNamingTheFileAndTheReason) {
  // This device opens normally and refuses each write for lack of space, so the error expected is
  // "Cannot write", not "Cannot create".
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  const int descriptors = OpenDescriptorCount();
  try {
    Doc.SaveToFile("/dev/full");
    FAIL() << "a save to a full device reported success";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.message(), "Cannot write file \"/dev/full\". No space left on device");
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

#ifndef _WIN32
// Runs Prepare and then the save in a child process; gives the message the save raised
// there, or "saved".
std::string SaveInChild(TXmlDocument& Doc, const std::string& Name,
                        const std::function<void()>& Prepare) {
  // An exception cannot cross from one process to another, so the child prints its message and the
  // parent takes it from the child's output. The child saves its own copy of Doc: a declaration
  // added there does not reach the caller's document.
  return RunInChild([&] {
           Prepare();
           try {
             Doc.SaveToFile(Name);
             std::cout << "saved";
           } catch (const Exception& e) {
             std::cout << e.message();
           }
           return 0;
         })
      .Out;
}

std::function<void()> LimitFileSize(rlim_t Limit) {
  return [Limit] {
    // By default SIGXFSZ kills the process that passes the limit. Ignored, it lets the write fail
    // with an error instead, which the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{Limit, Limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

#endif

TEST_F(DocumentSave, AFileThatCannotBeOpenedIsLeftUntouched) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: drops the rights of root in a forked child";
#else
  const fs::path path = Dir / "readonly.xml";
  WriteFile(path, "keep");
  fs::permissions(path, fs::perms::owner_read);
  // Others may pass through the folder, so a child without root's rights still reaches the file,
  // and the refusal comes from the file's own read-only mode.
  fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // Root may write any file: the child gives up its rights first.
  const auto dropRights = [] {
    // The group must go first: once the user is no longer root, setgid would be refused. If either
    // call fails, the child ends before it saves or prints, and the comparison of messages fails.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(1);
  };
  EXPECT_EQ(SaveInChild(Doc, path.string(), dropRights),
            "Cannot open file \"" + path.string() + "\". Permission denied");
  EXPECT_EQ(ReadFile(path), "keep");
#endif
}

TEST_F(DocumentSave, AShortWriteFailsTheSaveAndKeepsWhatWasWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX only: limits the file size of a forked child (setrlimit)";
#else
  // Large enough to pass the stream's own buffer several times over.
  for (int i = 0; i < 20000; ++i)
    AddElement(Doc.Root(), "item", "value");
  const fs::path path = Dir / "big.xml";
  EXPECT_EQ(SaveInChild(Doc, path.string(), LimitFileSize(100000)),
            "Cannot write file \"" + path.string() + "\". File too large");
  // Each item line takes 21 bytes, so 20000 of them make 420000, well over the limit. The write
  // that crosses the limit stores what still fits, so the file ends at exactly 100000 bytes.
  EXPECT_EQ(fs::file_size(path), 100000u);
  // The same save with room enough reports success.
  EXPECT_EQ(SaveInChild(Doc, path.string(), [] {}), "saved");
  EXPECT_GT(fs::file_size(path), 100000u);
#endif
}

TEST_F(DocumentSave, ASaveStartedFromInsideAWriteLeavesTheOuterPiecesWhole) {
  // A stream that, on each write, saves another document somewhere else first.
  struct TNestingStream : TPieceStream {
    // Must be set before the stream is used, as Write follows it without a check.
    TXmlDocument* Other = nullptr;
    std::int64_t Write(const void* Buffer, std::int64_t Count) override {
      TMemoryStream elsewhere;
      // Runs while the outer save is still inside its own write. If both saves shared a buffer,
      // this one would overwrite the bytes Buffer points to before they are passed on below, and
      // the outer text would come out wrong.
      Other->SaveToStream(elsewhere);
      return TPieceStream::Write(Buffer, Count);
    }
  } nesting;
  TXmlDocument other;
  other.Root().SetName("other");
  AddElement(other.Root(), "o", "<long value>");
  nesting.Other = &other;
  Doc.SaveToStream(nesting);
  EXPECT_EQ(nesting.Text(), DefaultDeclaration + Body);
}

// A save into a string gives the stream's bytes after what the string held; a listener of
// its progress finds each node's bytes there when it hears, as it does in a stream.
TEST_F(DocumentSave, SaveToStringAppendsWhatTheStreamGets) {
  std::vector<std::string> streamSeen, stringSeen;
  std::string text = "before";
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "with progress" : "without progress");
    TMemoryStream stream;
    // Drops the listener of the round before, so that each listener hears one save only; the one
    // for the stream also refers to a local that ends with its round.
    Doc.OnSaveProgress = nullptr;
    if (watched)
      Doc.OnSaveProgress = [&](TXmlDocument*, std::int64_t, std::int64_t) {
        streamSeen.push_back(stream.ToString());
      };
    Doc.SaveToStream(stream);
    if (watched)
      Doc.OnSaveProgress = [&](TXmlDocument*, std::int64_t, std::int64_t) {
        // Cuts off the six letters of "before", leaving only what the save has appended so far; at
        // the opening report that is an empty string.
        stringSeen.push_back(text.substr(6));
      };
    text = "before";
    Doc.SaveToString(text);
    EXPECT_EQ(text, "before" + stream.ToString());
  }
  EXPECT_EQ(stringSeen, streamSeen);
  // The nodes are the declaration, b and r. The round without progress has already put the
  // declaration into the prolog, so the watched saves both find it there.
  EXPECT_EQ(streamSeen.size(), 5u); // the start, three nodes, the end
}

// Far more than one gathered write and one step of room: a text of 150 KB among many nodes.
TEST_F(DocumentSave, ABigDocumentSavesAlikeToAStreamAndToTheEndOfAString) {
  for (int i = 0; i < 20000; ++i)
    AddElement(Doc.Root(), "item", std::to_string(i) + " <&>");
  // The quote at the very end must still come out as "&#34;" after 153600 letters that need no
  // escaping.
  AddElement(Doc.Root(), "long", std::string(150 * 1024, 'z') + "\"");
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "with progress" : "without progress");
    Doc.OnSaveProgress = nullptr;
    // A listener that does nothing is enough, since having one set is what makes a save count and
    // report its nodes.
    if (watched)
      Doc.OnSaveProgress = [](TXmlDocument*, std::int64_t, std::int64_t) {};
    TMemoryStream stream;
    Doc.SaveToStream(stream);
    const std::string streamed = stream.ToString();
    EXPECT_NE(streamed.find("<item>19999 &#60;&#38;&#62;</item>\r\n"), std::string::npos);
    EXPECT_NE(streamed.find(std::string(150 * 1024, 'z') + "&#34;</long>"), std::string::npos);
    std::string text = "before";
    Doc.SaveToString(text);
    EXPECT_EQ(text.size(), 6 + streamed.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of several hundred
    // kilobytes.
    EXPECT_TRUE(text == "before" + streamed);
  }
}

TEST_F(DocumentSave, AFailingStreamStopsTheSave) {
  struct TBrokenStream : TMemoryStream {
    std::int64_t Write(const void*, std::int64_t) override { throw EWriteError("broken"); }
  } stream;
  // The stream's own exception must come out of the save, neither swallowed nor turned into
  // another type.
  EXPECT_THROW(Doc.SaveToStream(stream), EWriteError);
}

} // namespace

} // namespace tagcarry
