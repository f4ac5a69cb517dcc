#pragma once

// Owners of the kernel's handles, so that no path out of a function leaves one open.

#include <windows.h>

namespace tagcarry {

// A handle that CloseFn releases; Invalid is the value that means "none".
template <typename T, BOOL(WINAPI* CloseFn)(T), T (*Invalid)()> class TOwned {
public:
  TOwned() = default;
  explicit TOwned(T Value) : Value(Value) {}
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  TOwned(TOwned&& Other) noexcept : Value(Other.Release()) {}
  TOwned& operator=(TOwned&& Other) noexcept {
    if (this != &Other) {
      Reset();
      Value = Other.Release();
    }
    return *this;
  }
  ~TOwned() { Reset(); }

  T Get() const { return Value; }
  bool Valid() const { return Value != Invalid(); }
  // Gives the handle up without closing it.
  T Release() {
    const T value = Value;
    Value = Invalid();
    return value;
  }
  // Closes now; false when the system reported a failure.
  bool Reset() {
    if (!Valid())
      return true;
    return CloseFn(Release()) != 0;
  }

private:
  T Value = Invalid();
};

inline HANDLE InvalidFileHandle() {
  return INVALID_HANDLE_VALUE;
}

// A file, folder or search handle from CreateFileW or FindFirstFileExW.
using TFileHandle = TOwned<HANDLE, ::CloseHandle, InvalidFileHandle>;
using TFindHandle = TOwned<HANDLE, ::FindClose, InvalidFileHandle>;

} // namespace tagcarry
