#pragma once

// Temporary folder trees for tests: made fresh under the system's temporary folder, removed
// when the test ends, with helpers to fill them and to compare them byte for byte.

#include <map>
#include <string>

namespace tagcarry {

class TTempTree {
public:
  TTempTree();
  TTempTree(const TTempTree&) = delete;
  TTempTree& operator=(const TTempTree&) = delete;
  ~TTempTree();

  // The folder itself, without a trailing "/". Its folders are separated by "/" on every
  // system (Windows takes "/" as well), so that expected paths can be written one way.
  const std::string& Root() const { return RootPath; }
  // Root() + "/" + Relative.
  std::string Path(const std::string& Relative) const;

  // Writes a file (creating its folders) and gives its full path.
  std::string Write(const std::string& Relative, const std::string& Bytes) const;
  // Creates a folder with its parents and gives its full path.
  std::string Folder(const std::string& Relative) const;

private:
  std::string RootPath;
};

std::string ReadBytes(const std::string& Path);

// Text with the system's path delimiter ("\" on Windows) turned into "/": paths the program
// reports, made comparable with expected paths written with "/".
std::string Slashed(std::string Text);

// Every entry below Folder by relative path: a file's bytes, "<folder>" for a folder,
// "<link> target" for a link (links are not followed).
using TTreeSnapshot = std::map<std::string, std::string>;
TTreeSnapshot Snapshot(const std::string& Folder);

} // namespace tagcarry
