#include "ui/win32/ShellOpen.h"

// windows.h before shellapi.h, which needs its definitions.
#include <windows.h>

#include <shellapi.h>

namespace tagcarry {

bool OpenInShell(const std::wstring& Path) {
  const HINSTANCE result =
      ::ShellExecuteW(nullptr, L"open", Path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // The result is a number in a handle's clothes: above 32 is success.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace tagcarry
