/*
 * Resolves every name through Path, under the one temporary folder, and moves file contents as raw
 * bytes.
 */
#include "TempTree.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tagcarry {

std::string TTempTree::Path(const std::string& Relative) const {
  const std::string Root = Dir.path().toStdString();
  // An empty name adds no slash, so the root comes back without a trailing one.
  return Relative.empty() ? Root : Root + "/" + Relative;
}

void TTempTree::Write(const std::string& Relative, const std::string& Bytes) const {
  const std::filesystem::path File = Path(Relative);
  // The stream creates no folders: "new/sub/d.txt" needs "new/sub" first.
  std::filesystem::create_directories(File.parent_path());
  std::ofstream(File, std::ios::binary) << Bytes;
}

std::string TTempTree::Read(const std::string& Relative) const {
  // A file that cannot be opened reads as an empty string, just like an empty file.
  std::ifstream In(Path(Relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

void TTempTree::MakeFolder(const std::string& Relative) const {
  std::filesystem::create_directories(Path(Relative));
}

} // namespace tagcarry
