// The file stream over the wide Windows file calls. Files are always binary: what is
// written is what lands on disk, byte for byte, as on POSIX.

#include "platform/Streams.h"

#include "platform/Exceptions.h"
#include "platform/win32/WidePath.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <windows.h>

namespace tagcarry {

namespace {

constexpr DWORD LargestCall = 1 << 30; // one ReadFile/WriteFile moves at most this much

HANDLE AsHandle(std::intptr_t Handle) {
  return reinterpret_cast<HANDLE>(Handle);
}

OVERLAPPED At(std::int64_t Offset) {
  OVERLAPPED place{};
  place.Offset = static_cast<DWORD>(Offset & 0xFFFFFFFF);
  place.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(Offset) >> 32);
  return place;
}

HANDLE OpenFor(const std::string& FileName, TFileMode Mode) {
  const std::wstring path = WidePath(FileName);
  switch (Mode) {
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
  return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

std::string SystemErrorText(int ErrorNumber) {
  return WindowsErrorText(static_cast<unsigned long>(ErrorNumber));
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : Name(FileName) {
  const HANDLE handle = OpenFor(FileName, Mode);
  if (handle == INVALID_HANDLE_VALUE) {
    const auto error = static_cast<int>(::GetLastError());
    const char* form = Mode == TFileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
    const std::string message = form + FileName + "\". " + SystemErrorText(error);
    if (Mode == TFileMode::Create)
      throw EFCreateError(message);
    throw EFOpenError(message);
  }
  Handle = reinterpret_cast<std::intptr_t>(handle);
}

TFileStream::~TFileStream() {
  if (Handle == -1)
    return;
  try {
    Flush();
  } catch (...) {
    // A destructor cannot report; callers that care call Close() first.
  }
  ::CloseHandle(AsHandle(Handle));
}

template <class TError> void TFileStream::Fail(const char* What, int ErrorNumber) const {
  throw TError(std::string(What) + " \"" + Name + "\". " + SystemErrorText(ErrorNumber));
}

void TFileStream::Flush() {
  std::size_t done = 0;
  while (done < Pending.size()) {
    const auto left = std::min<std::size_t>(Pending.size() - done, LargestCall);
    OVERLAPPED place = At(Pos - static_cast<std::int64_t>(Pending.size() - done));
    DWORD written = 0;
    if (!::WriteFile(AsHandle(Handle), Pending.data() + done, static_cast<DWORD>(left), &written,
                     &place) ||
        written == 0) {
      const DWORD error =
          written == 0 && ::GetLastError() == 0 ? ERROR_DISK_FULL : ::GetLastError();
      Pending.clear();
      Fail<EWriteError>("Cannot write file", static_cast<int>(error));
    }
    done += written;
  }
  Pending.clear();
}

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  Flush();
  std::int64_t done = 0;
  char* out = static_cast<char*>(Buffer);
  while (done < Count) {
    const auto want = static_cast<DWORD>(std::min<std::int64_t>(Count - done, LargestCall));
    OVERLAPPED place = At(Pos);
    DWORD got = 0;
    if (!::ReadFile(AsHandle(Handle), out + done, want, &got, &place)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_HANDLE_EOF)
        break;
      Fail<EReadError>("Cannot read file", static_cast<int>(error));
    }
    if (got == 0)
      break;
    done += got;
    Pos += got;
  }
  return done;
}

std::int64_t TFileStream::Size() const {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(AsHandle(Handle), &size))
    return 0;
  return std::max<std::int64_t>(size.QuadPart, Pos);
}

void TFileStream::SetSize(std::int64_t NewSize) {
  Flush();
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = std::max<std::int64_t>(NewSize, 0);
  if (!::SetFileInformationByHandle(AsHandle(Handle), FileEndOfFileInfo, &end, sizeof end))
    Fail<EWriteError>("Cannot write file", static_cast<int>(::GetLastError()));
}

void TFileStream::Close() {
  if (Handle == -1)
    return;
  const HANDLE handle = AsHandle(Handle);
  try {
    Flush();
  } catch (...) {
    ::CloseHandle(handle);
    Handle = -1;
    throw;
  }
  Handle = -1;
  if (!::CloseHandle(handle))
    Fail<EWriteError>("Cannot write file", static_cast<int>(::GetLastError()));
}

} // namespace tagcarry
