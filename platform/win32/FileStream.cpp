// The calls on an open file over the wide Windows file calls. Files are always binary:
// what is written is what lands on disk, byte for byte, as on POSIX.

#include "platform/FileCalls.h"

#include "platform/win32/WidePath.h"

#include <algorithm>

#include <windows.h>

namespace tagcarry {

namespace {

constexpr DWORD LargestCall = 1 << 30; // one ReadFile/WriteFile moves at most this much

HANDLE AsHandle(TSystemHandle Handle) {
  return reinterpret_cast<HANDLE>(Handle);
}

// Makes a call work at a given place instead of the handle's current position. The 64-bit offset
// is split into two halves: 5 GiB, 0x140000000, gives OffsetHigh 1 and Offset 0x40000000.
OVERLAPPED At(std::int64_t Offset) {
  OVERLAPPED place{};
  place.Offset = static_cast<DWORD>(Offset & 0xFFFFFFFF);
  place.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(Offset) >> 32);
  return place;
}

HANDLE OpenFor(const std::string& FileName, TFileMode Mode) {
  const std::wstring path = WidePath(FileName);
  switch (Mode) {
  // Others may go on writing, renaming or deleting the file while it is read; the two writing
  // modes below refuse a second writer.
  case TFileMode::OpenReadShared:
    return ::CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  case TFileMode::OpenWrite:
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  case TFileMode::Create:
    break;
  }
  // CREATE_ALWAYS empties a file that exists already, whereas OpenWrite needs one and keeps its
  // content.
  return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

int LastError() {
  return static_cast<int>(::GetLastError());
}

} // namespace

std::string SystemErrorText(int ErrorNumber) {
  return WindowsErrorText(static_cast<unsigned long>(ErrorNumber));
}

TSystemHandle OpenSystemFile(const std::string& FileName, TFileMode Mode, int& Error) {
  const HANDLE handle = OpenFor(FileName, Mode);
  if (handle == INVALID_HANDLE_VALUE) {
    Error = LastError();
    return NoSystemHandle;
  }
  return reinterpret_cast<TSystemHandle>(handle);
}

std::int64_t ReadSystemFile(TSystemHandle Handle, char* Buffer, std::int64_t Count,
                            std::int64_t Offset, int& Error) {
  // Cut down before the cast: a Count of exactly 4 GiB would otherwise become 0 as a DWORD.
  // Callers may get fewer bytes than they asked for.
  const auto want = static_cast<DWORD>(std::min<std::int64_t>(Count, LargestCall));
  OVERLAPPED place = At(Offset);
  DWORD got = 0;
  if (::ReadFile(AsHandle(Handle), Buffer, want, &got, &place))
    return got;
  const DWORD error = ::GetLastError();
  // Given an offset, ReadFile fails with this error at or past the end; it is turned into a plain
  // 0, leaving -1 for real failures.
  if (error == ERROR_HANDLE_EOF)
    return 0;
  Error = static_cast<int>(error);
  return -1;
}

// Failure gives 0 with Error set, not -1 as in reading.
std::int64_t WriteSystemFile(TSystemHandle Handle, const char* Data, std::int64_t Count,
                             std::int64_t Offset, int& Error) {
  const auto count = static_cast<DWORD>(std::min<std::int64_t>(Count, LargestCall));
  OVERLAPPED place = At(Offset);
  DWORD written = 0;
  if (::WriteFile(AsHandle(Handle), Data, count, &written, &place) && written != 0)
    return written;
  // No bytes written and no error recorded would leave Error at 0, telling the caller nothing, so
  // a full disk is reported.
  const DWORD error = written == 0 && ::GetLastError() == 0 ? ERROR_DISK_FULL : ::GetLastError();
  Error = static_cast<int>(error);
  return 0;
}

std::optional<std::int64_t> SystemFileSize(TSystemHandle Handle) {
  LARGE_INTEGER size{};
  if (Handle == NoSystemHandle || !::GetFileSizeEx(AsHandle(Handle), &size))
    return std::nullopt;
  return size.QuadPart;
}

// Sets the end directly from Size, without first moving the handle's file position as SetEndOfFile
// would need. 0 means success.
int ResizeSystemFile(TSystemHandle Handle, std::int64_t Size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = Size;
  return ::SetFileInformationByHandle(AsHandle(Handle), FileEndOfFileInfo, &end, sizeof end)
             ? 0
             : LastError();
}

int CloseSystemFile(TSystemHandle Handle) {
  return ::CloseHandle(AsHandle(Handle)) ? 0 : LastError();
}

} // namespace tagcarry
