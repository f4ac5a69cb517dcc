/*
 * Makes a uniquely named folder under the system's temporary folder, fills it, reads it back and
 * removes it with its owner. Paths are kept with "/" as delimiter, and the disk is reached through
 * Utf8Path. Snapshot reduces a folder to a map, so two folders, or one folder at two moments,
 * compare with "==".
 */
#include "TempTree.h"

#include "platform/PathDelimiter.h"
#include "platform/Utf8Path.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// The process id separates test programs running at once, the counter separates trees within one
// program, and the ticks help against folders left by an earlier process with the same id.
std::string UniqueName() {
  static std::atomic<int> counter{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return "tagcarry-test-" + std::to_string(::getpid()) + "-" + std::to_string(ticks) + "-" +
         std::to_string(counter++);
}

} // namespace

TTempTree::TTempTree() {
  const fs::path root = fs::temp_directory_path() / UniqueName();
  fs::create_directories(root);
  // canonical() needs an existing folder, hence the order. It resolves links in the temporary
  // folder's path, so that expected paths match resolved ones.
  RootPath = Slashed(Utf8Text(fs::canonical(root)));
}

TTempTree::~TTempTree() {
  // Errors go into this code because a destructor must not throw. The iterator enters a folder
  // when it is incremented, which is after the loop body has opened up its permissions. Links are
  // passed over, since changing permissions would reach their targets.
  std::error_code error;
  // Folders a test made unwritable must become writable again to be removed.
  for (auto it = fs::recursive_directory_iterator(Utf8Path(RootPath), error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_directory(error) && !it->is_symlink(error))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(Utf8Path(RootPath), error);
}

std::string TTempTree::Path(const std::string& Relative) const {
  return RootPath + "/" + Relative;
}

std::string TTempTree::Write(const std::string& Relative, const std::string& Bytes) const {
  const fs::path path = Utf8Path(Path(Relative));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Bytes;
  // Flushing here brings out a late write error, and the same test catches a file that could not
  // be opened.
  if (!out.flush())
    throw std::runtime_error("cannot write " + Utf8Text(path));
  return Utf8Text(path);
}

std::string TTempTree::Folder(const std::string& Relative) const {
  fs::create_directories(Utf8Path(Path(Relative)));
  return Path(Relative);
}

std::string Slashed(std::string Text) {
  if constexpr (PathDelimiter != '/')
    std::replace(Text.begin(), Text.end(), PathDelimiter, '/');
  return Text;
}

std::string ReadBytes(const std::string& Path) {
  std::ifstream in(Utf8Path(Path), std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + Path);
  std::ostringstream bytes;
  // For an empty file this sets the fail state of "bytes", but str() still gives the empty text
  // wanted.
  bytes << in.rdbuf();
  return bytes.str();
}

TTreeSnapshot Snapshot(const std::string& Folder) {
  TTreeSnapshot snapshot;
  // Throws when Folder does not exist, so callers check that first where it may be missing.
  for (const auto& entry : fs::recursive_directory_iterator(Utf8Path(Folder))) {
    // Relative names make snapshots of different folders comparable: "data/a.xml" below "/t/new/"
    // and below "/t/old/" get the same key.
    const std::string relative =
        Utf8Text(entry.path().lexically_relative(Utf8Path(Folder)).generic_u8string());
    // Links must be asked about first, because is_directory() and is_regular_file() follow them
    // and would describe the target.
    if (entry.is_symlink())
      snapshot[relative] = "<link> " + Utf8Text(fs::read_symlink(entry.path()));
    else if (entry.is_directory())
      snapshot[relative] = "<folder>";
    else if (entry.is_regular_file())
      snapshot[relative] = ReadBytes(Utf8Text(entry.path()));
    else
      snapshot[relative] = "<other>";
  }
  return snapshot;
}

} // namespace tagcarry
