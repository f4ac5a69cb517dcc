/*
 * Turns a folder tree into a sorted map from relative path to a text describing the entry, so that
 * two trees can be compared with ==. Snapshot walks the tree and Entry describes each item found.
 * Times and permissions are not recorded.
 */
#include "tests/support/TreeSnapshot.h"

#include "tests/support/FileBytes.h"

#include "platform/Utf8Path.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace tagcarry {

namespace fs = std::filesystem;

namespace {

std::string Entry(const fs::directory_entry& Entry) {
  std::error_code error;
  // The status is the link's own, not its target's. When it cannot be had, the entry falls to the
  // default case.
  switch (Entry.symlink_status(error).type()) {
  case fs::file_type::regular:
    try {
      return ReadBytes(Utf8Text(Entry.path()));
    } catch (const std::runtime_error&) {
      return "<unreadable>";
    }
  case fs::file_type::directory:
    return "<folder>";
  case fs::file_type::symlink:
    return "<link> " + Utf8Text(fs::read_symlink(Entry.path(), error));
  case fs::file_type::fifo:
    return "<pipe>";
  default:
    return "<other>";
  }
}

} // namespace

TTreeSnapshot Snapshot(const std::string& Folder) {
  TTreeSnapshot snapshot;
  const fs::path root = Utf8Path(Folder);
  std::error_code error;
  // The iterator below would throw on a missing folder, so absence is answered first.
  if (!fs::exists(fs::symlink_status(root, error)))
    return snapshot;
  // Links to folders are listed but not entered, which also keeps a link to a parent from looping.
  // With root /t/a, the file /t/a/b/c gets the key "b/c".
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied),
       end;
       it != end; ++it)
    snapshot[Utf8Text(it->path().lexically_relative(root).generic_u8string())] = Entry(*it);
  return snapshot;
}

} // namespace tagcarry
