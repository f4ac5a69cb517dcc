/*
 * Gives a test its own folder, fills it on request and removes it at the end. The constructor
 * settles the root path once, and the other methods build on it through Path. Paths are kept as
 * UTF-8 text with "/" and turned into filesystem paths only for the calls that need them.
 */
#include "tests/support/TempTree.h"

#include "tests/support/Slashed.h"

#include "platform/Utf8Path.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

// Unique among the tests running side by side, in this program and in others.
fs::path FreshFolder() {
  static std::atomic<int> counter{0};
  for (;;) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder = fs::temp_directory_path() / ("tagcarry-test-" + std::to_string(ticks) +
                                                         "-" + std::to_string(counter++));
    // False means that the name is already taken, by another process for instance, so the loop
    // tries the next one.
    if (fs::create_directory(folder))
      return folder;
  }
}

} // namespace

TTempTree::TTempTree() {
  const fs::path root = FreshFolder();
  // Set separately because the process's umask may have cut the permissions the folder was created
  // with.
  fs::permissions(root, fs::perms::all);
  // Links in the temporary folder's own path are resolved, so the root compares equal to resolved
  // paths.
  RootPath = Slashed(Utf8Text(fs::canonical(root)));
}

TTempTree::~TTempTree() {
  // The filesystem calls below report into this code instead of throwing out of the destructor. A
  // folder gets its permissions back before the iterator steps on, since that step is what opens
  // it.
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
  // Flushing brings a write error to light here, as the stream's destructor would swallow it. A
  // failed open lands here too, because the stream stays failed.
  if (!out.flush())
    throw std::runtime_error("cannot write " + Utf8Text(path));
  return Path(Relative);
}

std::string TTempTree::Folder(const std::string& Relative) const {
  fs::create_directories(Utf8Path(Path(Relative)));
  return Path(Relative);
}

std::string TTempTree::Link(const std::string& Relative, const std::string& Target) const {
  const fs::path path = Utf8Path(Path(Relative));
  fs::create_directories(path.parent_path());
  // A relative target counts from the link's own folder, not from the root, and need not exist.
  fs::create_symlink(Utf8Path(Target), path);
  return Path(Relative);
}

} // namespace tagcarry
