/*
 * Checks the memory stream and the file stream through the calls they share: write, seek, read,
 * and reading the rest in one go. The file tests write through one stream, close it so that the
 * buffered bytes reach the file, then read the file back through a second stream and compare every
 * byte. The error tests check which exception comes, its exact text, and whether it comes from the
 * constructor, from a write or only from the close.
 */
#include "platform/Streams.h"
#include "platform/Exceptions.h"

#include "platform/Utf8Path.h"
#include "tests/support/OpenDescriptors.h"
#include "tests/support/SystemSkips.h"
#include "tests/support/TempTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace tagcarry {

namespace {

namespace fs = std::filesystem;

TEST(MemoryStream, ReadsWritesAndSeeks) {
  TMemoryStream stream;
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Write("hello world", 11), 11);
  EXPECT_EQ(stream.Position(), 11);
  // Going back to byte 6 makes the next write replace the "w" of "world", so the size stays 11.
  stream.Seek(6);
  EXPECT_EQ(stream.Write("W", 1), 1);
  EXPECT_EQ(stream.Size(), 11);
  stream.Seek(0);
  char buffer[8];
  EXPECT_EQ(stream.Read(buffer, 8), 8);
  EXPECT_EQ(std::string(buffer, 8), "hello Wo");
  EXPECT_EQ(stream.Read(buffer, 8), 3); // what is left
  EXPECT_EQ(stream.Read(buffer, 8), 0); // the end
  // A seek past the end is allowed and adds no bytes by itself: the read gives 0, and the text at
  // the end of the test is still 11 long.
  stream.Seek(100);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  // A position before the start becomes 0.
  EXPECT_EQ(stream.Seek(-5), 0);
  EXPECT_EQ(stream.ToString(), "hello World");
}

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
  TMemoryStream stream;
  stream.Write("ab", 2);
  // Bytes 2 to 999 were never written. They are the 998 zeros checked below, and the "z" at 1000
  // makes the size 1001.
  stream.Seek(1000);
  stream.Write("z", 1);
  const std::string text = stream.ToString();
  ASSERT_EQ(text.size(), 1001u);
  EXPECT_EQ(text.substr(0, 2), "ab");
  EXPECT_EQ(text.substr(2, 998), std::string(998, '\0'));
  EXPECT_EQ(text.back(), 'z');
}

TEST(MemoryStream, ReadRestLendsItsOwnBytes) {
  TMemoryStream stream;
  stream.Write("0123456789", 10);
  stream.Seek(2);
  std::string storage;
  const std::string_view rest = stream.ReadRest(storage);
  // The view points into the stream's own block, so nothing is copied and storage stays empty.
  // Such a view is good only while that block stays as it is.
  EXPECT_EQ(rest.data(), stream.Memory() + 2);
  EXPECT_EQ(rest, "23456789");
  EXPECT_EQ(storage, "");
  EXPECT_EQ(stream.Position(), 10);
  EXPECT_EQ(stream.ReadRest(storage), "");
  TMemoryStream empty;
  EXPECT_EQ(empty.ReadRest(storage), "");
}

TEST(MemoryStream, SetSizeKeepsThePositionInside) {
  TMemoryStream stream;
  stream.Write("abcdef", 6);
  // The position was 6, past the new end, and is pulled back to 3.
  stream.SetSize(3);
  EXPECT_EQ(stream.Position(), 3);
  EXPECT_EQ(stream.ToString(), "abc");
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

// Each test gets a fixture of its own, and with it a new Tree, so file names may repeat between
// tests.
class FileStream : public testing::Test {
protected:
  std::string Path(const char* Name) const { return Tree.Path(Name); }

  TTempTree Tree;
};

TEST_F(FileStream, WritesReadsAndSeeks) {
  const std::string name = Path("a.bin");
  {
    TFileStream out(name, TFileMode::Create);
    out.Write("hello", 5);
    EXPECT_EQ(out.Size(), 5); // buffered bytes count
    // The seek comes while "hello" may still be buffered. The "E" must replace byte 1, not follow
    // byte 5.
    out.Seek(1);
    out.Write("E", 1);
    out.Close();
  }
  TFileStream in(name, TFileMode::OpenReadShared);
  EXPECT_EQ(in.Size(), 5);
  char buffer[8];
  EXPECT_EQ(in.Read(buffer, 8), 5);
  EXPECT_EQ(std::string(buffer, 5), "hEllo");
  EXPECT_EQ(in.Read(buffer, 8), 0);
  in.Seek(4);
  EXPECT_EQ(in.Read(buffer, 8), 1);

  TMemoryStream copy;
  copy.LoadFromFile(name);
  EXPECT_EQ(copy.ToString(), "hEllo");
  EXPECT_EQ(copy.Position(), 0);
}

// Writes bigger than the stream's buffer go to the file as they are; mixed with small ones
// and a seek, every byte lands where the position says.
TEST_F(FileStream, BigAndSmallWritesLandInOrder) {
  const std::string name = Path("mixed.bin");
  // One block is just over the buffer's size and the other three times it, so neither fits in the
  // buffer.
  const std::string big(WriteBufferSize + 7, 'b'), bigger(3 * WriteBufferSize, 'c');
  {
    TFileStream out(name, TFileMode::Create);
    out.Write(big.data(), static_cast<std::int64_t>(big.size())); // nothing gathered yet
    out.Write("s", 1);
    out.Write(bigger.data(), static_cast<std::int64_t>(bigger.size())); // after a small one
    EXPECT_EQ(out.Position(), static_cast<std::int64_t>(big.size() + 1 + bigger.size()));
    // With B for the size of big, this write covers bytes 2 to B + 1: the rest of the first block,
    // the "s" at B and the first "c". The "e" then replaces the second "c" at B + 2, and the
    // file's length does not change.
    out.Seek(2);
    out.Write(big.data(), static_cast<std::int64_t>(big.size())); // over what is there
    out.Write("e", 1);
    out.Close();
  }
  std::string expected = big + "s" + bigger;
  expected.replace(2, big.size(), big);
  expected[2 + big.size()] = 'e';
  TMemoryStream copy;
  copy.LoadFromFile(name);
  EXPECT_EQ(copy.ToString(), expected);
}

TEST_F(FileStream, ReadRestReadsWhatItHoldsInNoMemory) {
  const std::string name = Path("rest.bin");
  {
    TFileStream out(name, TFileMode::Create);
    const std::string text = std::string(70000, 'x') + "end";
    out.Write(text.data(), static_cast<std::int64_t>(text.size()));
    out.Close();
  }
  TFileStream in(name, TFileMode::OpenReadShared);
  in.Seek(5);
  std::string storage;
  // Of the 70003 bytes, 5 are skipped and 69998 are left.
  const std::string_view rest = in.ReadRest(storage);
  EXPECT_EQ(rest.size(), 69998u);
  EXPECT_EQ(rest.substr(rest.size() - 4), "xend");
  EXPECT_EQ(in.Position(), 70003);
}

TEST_F(FileStream, OpenWriteRewritesInPlaceAfterSetSize) {
  const std::string name = Path("b.bin");
  {
    TFileStream out(name, TFileMode::Create);
    out.Write("0123456789", 10);
    out.Close();
  }
  TFileStream out(name, TFileMode::OpenWrite);
  out.SetSize(0);
  out.Write("ab", 2);
  out.Close();
  out.Close(); // a second close does nothing
  TMemoryStream copy;
  copy.LoadFromFile(name);
  EXPECT_EQ(copy.ToString(), "ab");
}

// The text is built in two parts for two reasons: a "d" right after \x1A would be read as part of
// the hex number, and the explicit length 3 keeps the NUL, at which a plain literal would end.
TEST_F(FileStream, KeepsEveryByteAndNamesOutsideTheCodePage) {
  // Line ends, a lone CR and the byte that ends a text-mode file on Windows all stay as
  // written; the name is given and read back in UTF-8.
  const std::string bytes = "a\nb\r\nc\r\r\n\x1A" + std::string("d\0e", 3);
  const std::string name = Tree.Path("Файл «перевода».xml");
  {
    TFileStream out(name, TFileMode::Create);
    out.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    out.Close();
  }
  TMemoryStream copy;
  copy.LoadFromFile(name);
  EXPECT_EQ(copy.ToString(), bytes);
  // One entry only: a name converted wrongly on the way would show here or in the comparison
  // below.
  ASSERT_EQ(std::distance(fs::directory_iterator(Utf8Path(Tree.Root())), fs::directory_iterator()),
            1);
  EXPECT_EQ(Utf8Text(fs::directory_iterator(Utf8Path(Tree.Root()))->path().filename()),
            "Файл «перевода».xml");
}

struct OpenCase {
  const char* Title;
  const char* Name;
  TFileMode Mode;
  std::string Expected; // %s stands for the full file name
};

// Keeps ctest's listing readable: the case's title instead of a byte dump.
void PrintTo(const OpenCase& Case, std::ostream* Out) {
  *Out << Case.Title;
}

// Adds the case as a parameter to the file fixture, so each case runs with its own Tree.
class FileStreamOpenErrors : public FileStream, public testing::WithParamInterface<OpenCase> {};

TEST_P(FileStreamOpenErrors, NameTheFileAndTheReason) {
  // Stands in the way of the cases that open a folder as a file; nothing is made for "missing" and
  // "none/x".
  Tree.Folder("folder");
  const std::string name = Path(GetParam().Name);
  std::string expected = GetParam().Expected;
  // Each expected text must hold a %s: without one, find gives npos and replace throws.
  expected.replace(expected.find("%s"), 2, name);
  // Counted before and after, so that a failed open that leaves a descriptor behind is noticed.
  const int descriptors = OpenDescriptorCount();
  try {
    TFileStream stream(name, GetParam().Mode);
    FAIL() << "opened";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.message(), expected);
    // Holds both ways: the create error comes in Create mode, and the other modes must not raise
    // it.
    EXPECT_EQ(dynamic_cast<const EFCreateError*>(&e) != nullptr,
              GetParam().Mode == TFileMode::Create);
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// The titles become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileStreamOpenErrors,
    testing::Values(
        OpenCase{"ReadMissing", "missing", TFileMode::OpenReadShared,
                 "Cannot open file \"%s\". " +
                     SystemReason("No such file or directory", WinFileNotFound)},
        OpenCase{"WriteMissing", "missing", TFileMode::OpenWrite,
                 "Cannot open file \"%s\". " +
                     SystemReason("No such file or directory", WinFileNotFound)},
        OpenCase{"CreateInMissingFolder", "none/x", TFileMode::Create,
                 "Cannot create file \"%s\". " +
                     SystemReason("No such file or directory", WinPathNotFound)},
        OpenCase{"CreateOverFolder", "folder", TFileMode::Create,
                 "Cannot create file \"%s\". " + SystemReason("Is a directory", WinAccessDenied)},
        OpenCase{"WriteToFolder", "folder", TFileMode::OpenWrite,
                 "Cannot open file \"%s\". " + SystemReason("Is a directory", WinAccessDenied)}),
    [](const auto& info) { return std::string(info.param.Title); });

TEST(FileStreamWrites, AFullDeviceRaisesOnCloseNamingTheFileAndTheReason) {
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  // Writes to /dev/full fail with "no space left", which gives a full disk without filling one.
  TFileStream stream("/dev/full", TFileMode::OpenWrite);
  stream.Write("x", 1); // buffered: nothing reaches the device yet
  try {
    stream.Close();
    FAIL() << "a failed write was reported as success";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.message(), "Cannot write file \"/dev/full\". No space left on device");
  }
  stream.Close(); // the file is closed already
}

TEST(FileStreamWrites, ALargeWriteToAFullDeviceRaisesAtOnce) {
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full";
  TFileStream stream("/dev/full", TFileMode::OpenWrite);
  // This is 1048576 bytes. The error must come from Write itself, as the test never calls Close.
  const std::string block(1 << 20, 'x');
  EXPECT_THROW(stream.Write(block.data(), static_cast<std::int64_t>(block.size())), EWriteError);
}

} // namespace

} // namespace tagcarry
