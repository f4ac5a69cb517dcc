// A result file on Windows: written under a partial name beside its target, then moved into
// place (MoveFileExW, replacing only when asked to).

#include "platform/ResultFile.h"

#include "platform/FileCalls.h"
#include "platform/PartialName.h"
#include "platform/win32/OwnedHandle.h"
#include "platform/win32/WidePath.h"

#include <windows.h>

namespace tagcarry {

namespace {

int LastError() {
  return static_cast<int>(::GetLastError());
}

} // namespace

struct TResultFile::TState {
  std::wstring PartialName;
  TFileHandle Handle;
  bool Placed = false;
};

// Windows keeps no folder open: the file is made and placed by its path.
TResultFile::TResultFile(const TFolderRef& Folder, const std::string& Name, unsigned)
    : State(new TState) {
  TargetPath = Folder->PathOf(Name);
  State->PartialName = WidePath(Folder->PathOf(PartialNameOf(Name)));
  // A leftover of a write cut off earlier goes first; it is never a finished file.
  ::DeleteFileW(State->PartialName.c_str());
  const HANDLE handle =
      ::CreateFileW(State->PartialName.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    Fail(true, LastError());
  State->Handle = TFileHandle(handle);
}

TResultFile::~TResultFile() {
  State->Handle.Reset();
  if (!State->Placed)
    ::DeleteFileW(State->PartialName.c_str());
}

std::intptr_t TResultFile::SystemHandle() const {
  return reinterpret_cast<std::intptr_t>(State->Handle.Get());
}

void TResultFile::Replace() {
  Finish();
  // Windows moves no file that is still open without shared deletion: close it first.
  if (!State->Handle.Reset())
    Fail(false, LastError());
  if (!::MoveFileExW(State->PartialName.c_str(), WidePath(TargetPath).c_str(),
                     MOVEFILE_REPLACE_EXISTING))
    Fail(true, LastError());
  State->Placed = true;
}

bool TResultFile::PlaceIfFree() {
  Finish();
  if (!State->Handle.Reset())
    Fail(false, LastError());
  if (!::MoveFileExW(State->PartialName.c_str(), WidePath(TargetPath).c_str(), 0)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      ::DeleteFileW(State->PartialName.c_str()); // dropped at once, not when destroyed
      return false;
    }
    Fail(true, static_cast<int>(error));
  }
  State->Placed = true;
  return true;
}

} // namespace tagcarry
