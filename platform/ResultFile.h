#pragma once

// A file of the result tree, written beside its destination and put in place only once
// complete. Nothing ever writes through a file or link already at the destination (a hard
// link or a link into the sources stays untouched), and a write that fails or is cut off
// by the end of the process leaves whatever was at the destination as it was.

#include "platform/FileSystem.h"
#include "platform/Streams.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tagcarry {

class TResultFile : public TStream {
public:
  // Opens the new file in Target's folder, with the permission bits Mode as far as the
  // process's file-creation mask lets them through. A leftover of an earlier write to Target
  // that was cut off is removed first. Raises EFCreateError ("Cannot create file "Target".
  // reason").
  explicit TResultFile(const std::string& Target, unsigned Mode = 0666);
  // The same for the file Name inside Folder, which the file holds on to until it is done.
  TResultFile(const TFolderRef& Folder, const std::string& Name, unsigned Mode = 0666);
  // A file not put in place is dropped.
  ~TResultFile() override;

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  // Raises EWriteError ("Cannot write file "Target". reason").
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset) override;
  std::int64_t Position() const override;
  std::int64_t Size() const override;

  // Puts the complete file in the place of whatever is at Target, in one step. Raises
  // EWriteError when the content cannot be written out, EFCreateError when the file cannot
  // be given its name.
  void Replace();
  // Puts the complete file at Target only when nothing is there; false (the file dropped)
  // when something is. Raises as Replace does.
  bool PlaceIfFree();

  const std::string& Target() const;

private:
  struct TState; // the system's part: the file's handle and its names
  // Hands what is buffered to the system.
  void Finish();
  // The file's handle for the calls of FileCalls.h; NoSystemHandle once it is closed.
  std::intptr_t SystemHandle() const;
  [[noreturn]] void Fail(bool Creating, int Error) const;

  std::unique_ptr<TState> State;
  std::string TargetPath;   // the path messages name
  std::int64_t Pos = 0;     // where the next byte written goes
  std::int64_t Written = 0; // where the buffered bytes go
  std::string Pending;      // bytes written but not yet handed to the system
};

} // namespace tagcarry
