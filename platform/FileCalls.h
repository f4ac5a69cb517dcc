#pragma once

// The calls on an open file that differ between the systems, over the system's own handle:
// a descriptor on POSIX, a HANDLE on Windows. posix/ and win32/ give these alone; the
// buffering, the positions and the messages above them are written once, in
// FileStream.cpp and ResultFile.cpp.

#include "platform/Streams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

using TSystemHandle = std::intptr_t;
inline constexpr TSystemHandle NoSystemHandle = -1;

// Opens FileName as Mode asks; NoSystemHandle, with Error set, when it cannot.
TSystemHandle OpenSystemFile(const std::string& FileName, TFileMode Mode, int& Error);
// Reads up to Count bytes at Offset into Buffer: the number read, 0 at the end of the file,
// -1 with Error set on a failure.
std::int64_t ReadSystemFile(TSystemHandle Handle, char* Buffer, std::int64_t Count,
                            std::int64_t Offset, int& Error);
// Writes up to Count bytes of Data at Offset: the number written, or 0 with Error set when
// none could be (a full disk where the system gives no reason).
std::int64_t WriteSystemFile(TSystemHandle Handle, const char* Data, std::int64_t Count,
                             std::int64_t Offset, int& Error);
// The file's size; nothing when the system cannot tell (for NoSystemHandle, say).
std::optional<std::int64_t> SystemFileSize(TSystemHandle Handle);
// Sets the file's length: 0, or the system's error.
int ResizeSystemFile(TSystemHandle Handle, std::int64_t Size);
// Closes the handle: 0, or the system's error.
int CloseSystemFile(TSystemHandle Handle);

// Appends Count bytes of Buffer to Pending and moves Pos past them; true when Pending has
// grown to WriteBufferSize, to be handed to the system.
bool Gather(std::string& Pending, std::int64_t& Pos, const void* Buffer, std::int64_t Count);

// A write at least as big as the buffer, with nothing gathered before it, goes to the system
// as it is: copying it into the buffer first would gain nothing.
inline bool PassesBuffer(const std::string& Pending, std::int64_t Count) {
  return Pending.empty() && Count >= static_cast<std::int64_t>(WriteBufferSize);
}

// Writes all of Data at Offset, in as many calls as the system needs, moving Offset past
// every byte written: 0, or the error of the call that failed.
int WriteAllAt(TSystemHandle Handle, std::string_view Data, std::int64_t& Offset);

} // namespace tagcarry
