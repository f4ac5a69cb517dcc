/*
 * Runs the file calls on real files, folders, links and pipes, and checks both what they answer
 * and what is on the disk afterwards. Each test builds its own temporary tree, so none depends on
 * another. Tests that need links, pipes, permission bits or POSIX wording skip themselves on
 * Windows. Expected failures are compared with the system's exact words, so a changed message
 * breaks a test just as a changed result does.
 */
#include "platform/FileSystem.h"
#include "platform/Exceptions.h"
#include "platform/ResultFile.h"
#include "platform/Streams.h"

#include "tests/support/FileBytes.h"
#include "tests/support/SystemSkips.h"
#include "tests/support/TempTree.h"
#include "tests/support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include <sys/stat.h>

namespace tagcarry {

namespace fs = std::filesystem;

// Covers a hidden file, a folder, a pipe and three links: to a folder, to a file and to nothing.
// The count of six also shows that "." and ".." are not listed.
TEST(FileSystemTest, ListsEveryEntryWithItsKind) {
  SKIP_ON_WINDOWS("makes symbolic links and a named pipe");
  TTempTree tree;
  tree.Write("dir/.hidden", "h");
  tree.Folder("dir/sub");
  fs::create_symlink("sub", tree.Path("dir/to-sub"));
  fs::create_symlink(".hidden", tree.Path("dir/to-file"));
  fs::create_symlink("nowhere", tree.Path("dir/dangling"));
  ASSERT_EQ(::mkfifo(tree.Path("dir/pipe").c_str(), 0600), 0);

  std::vector<TFolderEntry> entries = ListFolder(tree.Path("dir/")).Entries;
  // A folder gives its entries in no promised order, so they are sorted before being checked by
  // index. The dot sorts before the letters, which puts ".hidden" first.
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.Name < b.Name; });
  // Kind is the entry itself and Target what it leads to. The two differ only for links:
  // "dangling" is a Link whose target is Missing.
  const auto is = [](const TFolderEntry& e, const char* name, TFileKind kind, TFileKind target) {
    return e.Name == name && e.Kind == kind && e.Target == target;
  };
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_TRUE(is(entries[0], ".hidden", TFileKind::RegularFile, TFileKind::RegularFile));
  EXPECT_TRUE(is(entries[1], "dangling", TFileKind::Link, TFileKind::Missing));
  EXPECT_TRUE(is(entries[2], "pipe", TFileKind::Other, TFileKind::Other));
  EXPECT_TRUE(is(entries[3], "sub", TFileKind::Folder, TFileKind::Folder));
  EXPECT_TRUE(is(entries[4], "to-file", TFileKind::Link, TFileKind::RegularFile));
  EXPECT_TRUE(is(entries[5], "to-sub", TFileKind::Link, TFileKind::Folder));
  EXPECT_TRUE(ListFolder(tree.Path("dir/")).Failure.empty());
  // Asked through the folder held open, a link is told as a link unless it is followed.
  const TFolderRef dir = OpenFolder(tree.Path("dir/"));
  EXPECT_EQ(KindAt(*dir, "to-file", false), TFileKind::Link);
  EXPECT_EQ(KindAt(*dir, "to-file", true), TFileKind::RegularFile);
  EXPECT_EQ(KindAt(*dir, "to-sub", true), TFileKind::Folder);
  EXPECT_EQ(KindAt(*dir, "dangling", true), TFileKind::Missing);
  // A failed listing gives its reason as text, so a folder that is absent can be told from a path
  // that is a file.
  EXPECT_EQ(ListFolder(tree.Path("missing/")).Failure, "No such file or directory");
  EXPECT_EQ(ListFolder(tree.Path("dir/.hidden")).Failure, "Not a directory");
}

TEST(FileSystemTest, TellsFilesFromFoldersAndCreatesOneLevel) {
  TTempTree tree;
  tree.Write("file", "x");
  EXPECT_TRUE(IsExistingFile(tree.Path("file")));
  EXPECT_FALSE(IsExistingFile(tree.Root()));
  EXPECT_FALSE(IsExistingFile(tree.Path("missing")));
  EXPECT_TRUE(IsExistingFolder(tree.Root()));
  EXPECT_FALSE(IsExistingFolder(tree.Path("file")));

  // The cases run in this order on one tree: the second "one" finds the folder that the first has
  // made. "file" fails instead of being AlreadyThere, because what has the name is not a folder.
  // SystemReason takes the POSIX wording and the Windows code for the same failure.
  const struct {
    const char* Relative;
    TFolderMade Made;
    std::string Failure;
  } cases[] = {
      {"one", TFolderMade::Created, ""},
      {"one", TFolderMade::AlreadyThere, ""},
      {"file", TFolderMade::Failed, SystemReason("File exists", WinAlreadyExists)},
      {"two/three", TFolderMade::Failed,
       SystemReason("No such file or directory", WinPathNotFound)},
      {"file/three", TFolderMade::Failed, SystemReason("Not a directory", WinPathNotFound)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Relative);
    const TFolderCreation creation = CreateOneFolder(tree.Path(c.Relative));
    EXPECT_EQ(creation.Made, c.Made);
    EXPECT_EQ(creation.Failure, c.Failure);
  }
  // Only the last level is made: the failed "two/three" must not leave "two" behind.
  EXPECT_FALSE(fs::exists(tree.Path("two")));
}

// Missing comes in two forms. With an empty Failure nothing is there, which holds for a path below
// a file and for a dangling link too. With a Failure the system could not tell, as for a link that
// leads to itself or a name that is too long, and a caller must not take that for a free place.
TEST(FileSystemTest, OnlyNothingThereIsMissing) {
  SKIP_ON_WINDOWS("makes symbolic links and expects POSIX wording");
  TTempTree tree;
  tree.Write("file", "x");
  fs::create_symlink("nowhere", tree.Path("dangling"));
  fs::create_symlink("loop", tree.Path("loop"));
  const struct {
    std::string Path;
    TFileKind Kind;
    const char* Failure;
  } cases[] = {
      {tree.Path("file"), TFileKind::RegularFile, ""},
      {tree.Root(), TFileKind::Folder, ""},
      {tree.Path("missing"), TFileKind::Missing, ""},
      {tree.Path("file/below"), TFileKind::Missing, ""},
      {tree.Path("dangling"), TFileKind::Missing, ""},
      {tree.Path("loop"), TFileKind::Missing, "Too many levels of symbolic links"},
      {tree.Root() + "/" + std::string(PATH_MAX, 'n'), TFileKind::Missing, "File name too long"}};
  for (const auto& c : cases) {
    // Cut short for the trace, since the last path is longer than PATH_MAX.
    SCOPED_TRACE(c.Path.substr(0, 200));
    const TProbe probe = ProbePath(c.Path);
    EXPECT_EQ(probe.Kind, c.Kind);
    EXPECT_EQ(probe.Failure, c.Failure);
  }
}

TEST(FileSystemTest, CopiesWithoutEverReplacingOrWritingThroughALink) {
  SKIP_ON_WINDOWS("makes a dangling symbolic link and a named pipe");
  TTempTree tree;
  // The length is given because the text begins with a zero byte, which would otherwise end it at
  // once. The zero, the FF and the CR LF pair would show any copying done as text.
  const std::string bytes("\0\xFF\r\n text", 9);
  const std::string source = tree.Write("source", bytes);
  EXPECT_EQ(CopyFileNoReplace(source, tree.Path("copy")).Result, TCopyResult::Copied);
  EXPECT_EQ(ReadBytes(tree.Path("copy")), bytes);

  tree.Write("taken", "kept");
  EXPECT_EQ(CopyFileNoReplace(source, tree.Path("taken")).Result, TCopyResult::TargetTaken);
  EXPECT_EQ(ReadBytes(tree.Path("taken")), "kept");

  // The name counts as taken although nothing is behind the link. Following the link would create
  // "elsewhere", so its absence is checked as well.
  fs::create_symlink(tree.Path("elsewhere"), tree.Path("dangling"));
  EXPECT_EQ(CopyFileNoReplace(source, tree.Path("dangling")).Result, TCopyResult::TargetTaken);
  EXPECT_FALSE(fs::exists(tree.Path("elsewhere")));

  // "taken" is a file, so nothing can be made below it. That is a failure of the target and not a
  // taken name.
  const TCopyOutcome blocked = CopyFileNoReplace(source, tree.Path("taken/below"));
  EXPECT_EQ(blocked.Result, TCopyResult::TargetFailed);
  EXPECT_EQ(blocked.Failure, "Not a directory");
}

TEST(FileSystemTest, CopiesOnlyRegularFilesAndTellsWhy) {
  SKIP_ON_WINDOWS("makes a named pipe");
  TTempTree tree;
  const std::string source = tree.Write("source", "bytes");
  fs::create_symlink("source", tree.Path("link"));
  ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0600), 0);
  // The last case is the link itself, not followed; the system words its refusal as too many
  // levels of links. The target name is the same throughout, and each failure has to leave it free
  // for the next case and for the copy at the end.
  const struct {
    std::string Source;
    bool FollowLink;
    const char* Failure;
  } cases[] = {{tree.Path("pipe"), true, "Not a regular file"}, // and does not hang
               {tree.Root(), true, "Not a regular file"},
               {tree.Path("missing"), true, "No such file or directory"},
               {tree.Path("link"), false, "Too many levels of symbolic links"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Source);
    const TCopyOutcome outcome = CopyFileNoReplace(c.Source, tree.Path("copy"), c.FollowLink);
    EXPECT_EQ(outcome.Result, TCopyResult::SourceFailed);
    EXPECT_EQ(outcome.Failure, c.Failure);
    EXPECT_FALSE(fs::exists(tree.Path("copy")));
  }
  // The same link copies well once it may be followed.
  EXPECT_EQ(CopyFileNoReplace(tree.Path("link"), tree.Path("copy"), true).Result,
            TCopyResult::Copied);
}

TEST(FileSystemTest, CopiesLeaveSetuidSetgidAndStickyBehind) {
  SKIP_ON_WINDOWS("checks permission bits, which Windows does not keep");
  TTempTree tree;
  const std::string source = tree.Write("tool", "#!/bin/sh\n");
  // The leading 7 sets setuid, setgid and the sticky bit on top of 0755; only the 0755 may reach
  // the copy.
  ASSERT_EQ(::chmod(source.c_str(), 07755), 0);
  // A fixed mask makes the result the same for every user: 022 takes nothing from 0755. The mask
  // belongs to the whole process, so it is put back straight after the copy, before an assertion
  // can leave the test.
  const mode_t mask = ::umask(022);
  const TCopyOutcome outcome = CopyFileNoReplace(source, tree.Path("copy"));
  ::umask(mask);
  ASSERT_EQ(outcome.Result, TCopyResult::Copied);
  struct stat info {};
  ASSERT_EQ(::stat(tree.Path("copy").c_str(), &info), 0);
  // 07777 drops the file type from st_mode but keeps the three special bits, so any that was
  // copied would show.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST(FileSystemTest, ReadsInputsToTheirEndAndNamesWhatFails) {
  SKIP_ON_WINDOWS("reads a named pipe and /proc");
  TTempTree tree;
  const std::string file = tree.Write("file", "content");
  TMemoryStream into;
  ReadInputFile(file, false, into);
  EXPECT_EQ(into.ToString(), "content");
  // The stream is left at its start, ready for its reader, and not behind the last byte written.
  EXPECT_EQ(into.Position(), 0);

  ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0600), 0);
  // The pipe fails when opened and the other file when read. The message has to say which it was,
  // with the path and the reason.
  const struct {
    std::string Path;
    std::string Message;
  } cases[] = {
      {tree.Path("pipe"), "Cannot open file \"" + tree.Path("pipe") + "\". Not a regular file"},
      // Tells a size of 0, and fails when read.
      {"/proc/self/mem", "Cannot read file \"/proc/self/mem\". Input/output error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    try {
      ReadInputFile(c.Path, true, into);
      // Reached only when nothing was thrown; without it a read that wrongly succeeds would pass
      // unseen.
      ADD_FAILURE() << "read without failure";
    } catch (const EFileError& failure) {
      EXPECT_EQ(failure.message(), c.Message);
    }
  }
}

namespace {

void WriteText(TStream& Stream, const std::string& Text) {
  Stream.Write(Text.data(), static_cast<std::int64_t>(Text.size()));
}

} // namespace

TEST(FileSystemTest, ResultFilesTakeThePlaceOfLinksWithoutWritingThroughThem) {
  SKIP_ON_WINDOWS("makes symbolic links");
  // Each case plants another kind of link at the target. Writing through the first two would
  // change "source/other", and through the third would create "source/other.new". The snapshot of
  // the source folder shows either.
  const struct {
    const char* Name;
    void (*Plant)(const std::string& Other, const std::string& Target);
  } cases[] = {
      {"hard link", [](const std::string& o, const std::string& t) { fs::create_hard_link(o, t); }},
      {"link", [](const std::string& o, const std::string& t) { fs::create_symlink(o, t); }},
      {"dangling link",
       [](const std::string& o, const std::string& t) { fs::create_symlink(o + ".new", t); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempTree tree;
    const std::string other = tree.Write("source/other", "source");
    const std::string target = tree.Folder("result") + "/target";
    // Has to come before the result file is made, so that the link is already there when it is
    // written and placed.
    c.Plant(other, target);

    TResultFile file(target);
    WriteText(file, "result");
    file.Replace();
    EXPECT_EQ(ReadBytes(target), "result");
    // symlink_status does not follow links, so a regular file here means that the link itself was
    // replaced.
    EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
    EXPECT_EQ(Snapshot(tree.Path("source")), (TTreeSnapshot{{"other", "source"}}));
  }
}

// Writes bigger than the file's buffer go to the system as they are, between small ones.
TEST(FileSystemTest, AResultFileKeepsBigAndSmallWritesInOrder) {
  TTempTree tree;
  const std::string target = tree.Folder("result") + "/target";
  // Exactly as long as the buffer, the length at which small and big writes part.
  const std::string big(WriteBufferSize, 'b');
  TResultFile file(target);
  // The "s" comes between big pieces, so if it is held back it must still reach the file before
  // the next big one. Two big pieces in a row and a small one at the end cover the other changes
  // of size.
  for (const std::string& piece : {big, std::string("s"), big, big, std::string("e")})
    WriteText(file, piece);
  // Three big pieces and two single characters. Asked before Replace, so the position has to count
  // what may still be in the buffer.
  EXPECT_EQ(file.Position(), static_cast<std::int64_t>(3 * big.size() + 2));
  file.Replace();
  EXPECT_EQ(ReadBytes(target), big + "s" + big + big + "e");
}

TEST(FileSystemTest, AResultFileNotPutInPlaceLeavesNothing) {
  TTempTree tree;
  const std::string target = tree.Write("target", "previous");
  {
    // Destroyed without being placed, after a write long enough to have reached the disk in part.
    // The previous target must stay as it was and no partial file may remain beside it.
    TResultFile file(target);
    WriteText(file, std::string(200000, 'x'));
  }
  {
    // The same with no earlier target: the name must not appear at all.
    TResultFile file(tree.Path("fresh"));
    WriteText(file, "never placed");
  }
  EXPECT_EQ(Snapshot(tree.Root()), (TTreeSnapshot{{"target", "previous"}}));

  TResultFile second(target);
  WriteText(second, "second");
  EXPECT_FALSE(second.PlaceIfFree());
  // Taken while the second file still exists, so the partial file has to be gone as soon as
  // placing is refused and not only on destruction.
  EXPECT_EQ(Snapshot(tree.Root()), (TTreeSnapshot{{"target", "previous"}}));
}

TEST(FileSystemTest, TellsWhereAFolderLiesByIdentity) {
  SKIP_ON_WINDOWS("makes a symbolic link to a folder");
  TTempTree tree;
  tree.Folder("real/inner");
  tree.Folder("other");
  fs::create_directory_symlink(tree.Path("real"), tree.Path("alias"));
  // Taken without a check, as the folder was made just above. The identity is the folder's own, so
  // the path through the link gives the same one.
  const TFileId real = *FileIdOf(tree.Path("real"));
  EXPECT_EQ(FileIdOf(tree.Path("alias/")), real);
  EXPECT_FALSE(FileIdOf(tree.Path("missing")));

  // A path that does not exist yet is judged by the nearest folder above it that does:
  // "alias/not/yet/" lies inside because "alias" leads to "real". "realm" merely begins with the
  // same letters, which a comparison of the path texts could take for inside.
  const struct {
    const char* Relative;
    bool Inside;
  } cases[] = {{"real", true},           {"alias/inner", true}, {"other/../real/inner", true},
               {"alias/not/yet/", true}, {"other", false},      {"other/not/yet", false},
               {"realm", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Relative);
    EXPECT_EQ(IsSameOrInside(tree.Path(c.Relative), real), c.Inside);
  }
  EXPECT_TRUE(IsSameOrInside(tree.Path("other"), *FileIdOf("/")));
}

// The walk's folders: each opened inside the one above it, and what is inside reached
// through it, with the answers a path would give.
TEST(FileSystemTest, FoldersOpenedInsideEachOtherReachWhatTheirPathsReach) {
  TTempTree tree;
  tree.Write("a/b/file", "x");
  // The folders above are held only by temporaries, so after this line the test itself keeps b
  // alone and reaches everything below through it.
  const TFolderRef b = OpenSubfolder(OpenSubfolder(OpenFolder(tree.Root() + "/"), "a"), "b");
  ASSERT_TRUE(b->Found());
  EXPECT_EQ(b->Id, FileIdOf(tree.Path("a/b")));
  EXPECT_EQ(ProbePath(*b, "file").Kind, TFileKind::RegularFile);
  EXPECT_EQ(FileSizeOf(*b, "file"), 1);
  EXPECT_EQ(CreateOneFolder(*b, "made").Made, TFolderMade::Created);
  // Source and target are both given as an open folder and a name, with no full path on either
  // side.
  EXPECT_EQ(CopyFileNoReplace(*b, "file", OpenSubfolder(b, "made"), "copy", true).Result,
            TCopyResult::Copied);
  EXPECT_EQ(ReadBytes(tree.Path("a/b/made/copy")), "x");

  // Nothing is inside a folder that is not there, nor inside a file; such a folder lies
  // where the nearest folder above it that is there lies.
  const TFolderRef missing = OpenSubfolder(OpenSubfolder(b, "gone"), "deeper");
  // Two levels are absent, "gone" and "deeper" in it, and the anchor is still b, the last folder
  // that is there.
  EXPECT_TRUE(missing->Missing);
  EXPECT_FALSE(missing->Found());
  EXPECT_EQ(missing->Anchor, b);
  EXPECT_TRUE(OpenSubfolder(b, "file")->Missing);
  // Asking inside an absent folder is no failure: the file is simply missing, and the reason stays
  // empty.
  const TProbe probe = ProbePath(*missing, "file");
  EXPECT_EQ(probe.Kind, TFileKind::Missing);
  EXPECT_EQ(probe.Failure, "");
  // Judged by the anchor: the absent folder lies in b, but not in "made", which is b's child and
  // stands beside "gone".
  EXPECT_TRUE(IsSameOrInside(*missing, *b->Id));
  EXPECT_FALSE(IsSameOrInside(*missing, *OpenSubfolder(b, "made")->Id));
}

} // namespace tagcarry
