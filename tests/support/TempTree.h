#pragma once

// A temporary folder tree for one test: made fresh under the system's temporary folder,
// removed with everything in it when the test ends. Everyone may enter it and write into
// it, so that a child run under another user can work there.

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
  // Creates a symbolic link at Relative that holds Target as it is, and gives its path.
  std::string Link(const std::string& Relative, const std::string& Target) const;

private:
  std::string RootPath;
};

} // namespace tagcarry
