#include "TempTree.h"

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
  RootPath = fs::canonical(root).native();
}

TTempTree::~TTempTree() {
  std::error_code error;
  // Folders a test made unwritable must become writable again to be removed.
  for (auto it = fs::recursive_directory_iterator(RootPath, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_directory(error) && !it->is_symlink(error))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(RootPath, error);
}

std::string TTempTree::Path(const std::string& Relative) const {
  return RootPath + "/" + Relative;
}

std::string TTempTree::Write(const std::string& Relative, const std::string& Bytes) const {
  const fs::path path = Path(Relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Bytes;
  if (!out.flush())
    throw std::runtime_error("cannot write " + path.native());
  return path.native();
}

std::string TTempTree::Folder(const std::string& Relative) const {
  fs::create_directories(Path(Relative));
  return Path(Relative);
}

std::string ReadBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + Path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TTreeSnapshot Snapshot(const std::string& Folder) {
  TTreeSnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(Folder)) {
    const std::string relative = entry.path().lexically_relative(Folder).native();
    if (entry.is_symlink())
      snapshot[relative] = "<link> " + fs::read_symlink(entry.path()).native();
    else if (entry.is_directory())
      snapshot[relative] = "<folder>";
    else if (entry.is_regular_file())
      snapshot[relative] = ReadBytes(entry.path().native());
    else
      snapshot[relative] = "<other>";
  }
  return snapshot;
}

} // namespace tagcarry
