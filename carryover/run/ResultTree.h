#pragma once

// The result tree as the walk fills it: its folders, made in the walk's order, the files
// copied into them as they are, and the keep-going rule that copies a file the run could
// not carry over.

#include "carryover/run/RunFailure.h"
#include "platform/FileSystem.h"

#include <functional>
#include <string>

namespace tagcarry {

class TRunState;

// A folder of the result tree, made in the walk's order: Folder is set by the step that
// makes it, before any later step of the walk looks inside it.
struct TResultFolder {
  std::string Path; // the result folder's path plus the folder's, ending with "/"
  TFolderRef Folder;
  // Why nothing is made or written in it, told once for the folder (a link stands at its
  // place, or above it); empty when it is written.
  std::string Blocked;
};

// Copies the file Name of From into To under the same name, counting it; a failure is
// logged and counted, and the run goes on. ThroughLink: the walk met a link at the file.
void CopyIntoResult(TRunState& Run, const TFolder& From, const std::string& Name,
                    const TFolderRef& To, bool ThroughLink);

// A file that is not carried over: an XML file is told as such, then it is copied, unless
// To is blocked.
void CopyUnpaired(TRunState& Run, const TFolder& From, const std::string& Name,
                  const TResultFolder& To, bool Xml, bool ThroughLink);

// Runs Step, which handles the file Name of From. With keep-going a failure of it is
// logged and counted, and a file that could not be read is copied as it is; otherwise
// the failure ends the run. A file that could not be written is not copied: what stood
// in the way would stand in the copy's way too.
void KeepingGoing(TRunState& Run, const TFolder& From, const std::string& Name,
                  const TResultFolder& To, bool ThroughLink, const std::function<void()>& Step);

} // namespace tagcarry
