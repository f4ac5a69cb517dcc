#pragma once

// Owners of the window system's and COM's resources, so that no path out of a function
// leaves a font, a COM reference, a shell allocation or COM itself behind.

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

namespace tagcarry {

// A GDI object (a font here), deleted with the owner.
class TGdiObject {
public:
  explicit TGdiObject(HGDIOBJ Object = nullptr) : Object(Object) {}
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  ~TGdiObject() {
    if (Object)
      ::DeleteObject(Object);
  }
  HGDIOBJ Get() const { return Object; }
  // Deletes the object held and holds Other in its place.
  void Reset(HGDIOBJ Other) {
    if (Object)
      ::DeleteObject(Object);
    Object = Other;
  }

private:
  HGDIOBJ Object;
};

// COM started on this thread for the owner's lifetime (single-threaded apartment, as the
// shell's dialogs need), and stopped again only when this owner started it.
class TComScope {
public:
  TComScope()
      : Started(SUCCEEDED(
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;
  ~TComScope() {
    if (Started)
      ::CoUninitialize();
  }

private:
  bool Started;
};

// One reference to a COM interface, released with the owner.
template <typename T> class TComPtr {
public:
  TComPtr() = default;
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  ~TComPtr() {
    if (Pointer)
      Pointer->Release();
  }
  T* Get() const { return Pointer; }
  T* operator->() const { return Pointer; }
  T** Out() { return &Pointer; }

private:
  T* Pointer = nullptr;
};

// Memory of the shell's allocator (a buffer or an item list), freed with the owner.
class TShellMemory {
public:
  TShellMemory(IMalloc* Allocator, void* Memory) : Allocator(Allocator), Memory(Memory) {}
  TShellMemory(const TShellMemory&) = delete;
  TShellMemory& operator=(const TShellMemory&) = delete;
  ~TShellMemory() {
    if (Memory)
      Allocator->Free(Memory);
  }
  void* Get() const { return Memory; }

private:
  IMalloc* Allocator;
  void* Memory;
};

} // namespace tagcarry
