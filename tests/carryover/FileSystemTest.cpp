#include "platform/FileSystem.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

namespace tagcarry {

namespace fs = std::filesystem;

TEST(FileSystemTest, ListsEveryEntryWithItsKind) {
  TTempTree tree;
  tree.Write("dir/.hidden", "h");
  tree.Folder("dir/sub");
  fs::create_symlink("sub", tree.Path("dir/to-sub"));
  fs::create_symlink(".hidden", tree.Path("dir/to-file"));
  fs::create_symlink("nowhere", tree.Path("dir/dangling"));
  ASSERT_EQ(::mkfifo(tree.Path("dir/pipe").c_str(), 0600), 0);

  std::vector<TFolderEntry> entries = ListFolder(tree.Path("dir/"));
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.Name < b.Name; });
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
  EXPECT_TRUE(ListFolder(tree.Path("missing/")).empty());
  EXPECT_TRUE(ListFolder(tree.Path("dir/.hidden")).empty());
}

TEST(FileSystemTest, TellsFilesFromFoldersAndCreatesOneLevel) {
  TTempTree tree;
  tree.Write("file", "x");
  EXPECT_TRUE(IsExistingFile(tree.Path("file")));
  EXPECT_FALSE(IsExistingFile(tree.Root()));
  EXPECT_FALSE(IsExistingFile(tree.Path("missing")));
  EXPECT_TRUE(IsExistingFolder(tree.Root()));
  EXPECT_FALSE(IsExistingFolder(tree.Path("file")));
  EXPECT_TRUE(CreateOneFolder(tree.Path("one")));
  EXPECT_FALSE(CreateOneFolder(tree.Path("one")));
  EXPECT_FALSE(CreateOneFolder(tree.Path("two/three")));
  EXPECT_FALSE(fs::exists(tree.Path("two")));
}

TEST(FileSystemTest, CopiesWithoutEverReplacingOrWritingThroughALink) {
  TTempTree tree;
  const std::string bytes("\0\xFF\r\n text", 9);
  const std::string source = tree.Write("source", bytes);
  EXPECT_TRUE(CopyFileNoReplace(source, tree.Path("copy")));
  EXPECT_EQ(ReadBytes(tree.Path("copy")), bytes);

  tree.Write("taken", "kept");
  EXPECT_FALSE(CopyFileNoReplace(source, tree.Path("taken")));
  EXPECT_EQ(ReadBytes(tree.Path("taken")), "kept");

  fs::create_symlink(tree.Path("elsewhere"), tree.Path("dangling"));
  EXPECT_FALSE(CopyFileNoReplace(source, tree.Path("dangling")));
  EXPECT_FALSE(fs::exists(tree.Path("elsewhere")));

  ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(CopyFileNoReplace(tree.Path("pipe"), tree.Path("from-pipe"))); // does not hang
  EXPECT_FALSE(CopyFileNoReplace(tree.Root(), tree.Path("from-folder")));
  EXPECT_FALSE(CopyFileNoReplace(tree.Path("missing"), tree.Path("from-missing")));
  for (const char* name : {"from-pipe", "from-folder", "from-missing"})
    EXPECT_FALSE(fs::exists(tree.Path(name))) << name;
}

TEST(FileSystemTest, ResolvesPathsComponentByComponent) {
  TTempTree tree;
  tree.Folder("real/inner");
  fs::create_directory_symlink(tree.Path("real"), tree.Path("alias"));
  const std::string root = tree.Root();
  EXPECT_EQ(ResolvedPath(root + "/alias/inner/"), root + "/real/inner");
  EXPECT_EQ(ResolvedPath(root + "/alias/not/yet/"), root + "/real/not/yet");
  EXPECT_EQ(ResolvedPath(root + "/real/../real/./inner//"), root + "/real/inner");
  EXPECT_EQ(ResolvedPath("//"), "/");
  EXPECT_EQ(ResolvedPath(""), ResolvedPath(CurrentDirectory()));
  EXPECT_EQ(ResolvedPath("rel"), *ResolvedPath(CurrentDirectory()) + "/rel");

  EXPECT_TRUE(IsSameOrInside("/a/b", "/a"));
  EXPECT_TRUE(IsSameOrInside("/a", "/a"));
  EXPECT_TRUE(IsSameOrInside("/a", "/"));
  EXPECT_FALSE(IsSameOrInside("/ab", "/a"));
  EXPECT_FALSE(IsSameOrInside("/a", "/a/b"));
}

} // namespace tagcarry
