#pragma once

// Where a name inside a folder is reached: through the folder's open handle where it has
// one, by its whole path where it has not. Every *at call of the POSIX half takes its
// place this way, so that a folder held open is never resolved from the root again.

#include "platform/FileSystem.h"

#include <string>

#include <fcntl.h>

namespace tagcarry {

struct TAt {
  int Folder;       // a handle, or AT_FDCWD
  std::string Name; // relative to Folder
  const char* Text() const { return Name.c_str(); }
};

inline TAt At(const TFolder& Folder, const std::string& Name) {
  if (Folder.Handle >= 0)
    return {Folder.Handle, Name};
  return {AT_FDCWD, Folder.Path + Name};
}

// The folder itself.
inline TAt AtSelf(const TFolder& Folder) {
  if (Folder.Handle >= 0)
    return {Folder.Handle, "."};
  return {AT_FDCWD, Folder.Path.empty() ? "." : Folder.Path};
}

// A whole path, relative to the current folder when it is relative.
inline TAt AtPath(const std::string& Path) {
  return {AT_FDCWD, Path};
}

} // namespace tagcarry
