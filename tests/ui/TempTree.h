#pragma once

// A temporary folder tree for one test, removed with it.

#include <QTemporaryDir>
#include <string>

namespace tagcarry {

class TTempTree {
public:
  // The full path of Relative inside the tree ("" gives the tree's own folder).
  std::string Path(const std::string& Relative = {}) const;
  void Write(const std::string& Relative, const std::string& Bytes) const;
  std::string Read(const std::string& Relative) const;
  void MakeFolder(const std::string& Relative) const;

private:
  QTemporaryDir Dir;
};

} // namespace tagcarry
