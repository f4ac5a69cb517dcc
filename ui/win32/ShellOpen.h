#pragma once

// Opening a file or folder the way the user's system opens it: a report in the default
// browser, a folder in the file manager.

#include <functional>
#include <string>

namespace tagcarry {

// Opens Path; false when the system could not.
using TOpenHook = std::function<bool(const std::wstring& Path)>;

// The system's "open" on Path.
bool OpenInShell(const std::wstring& Path);

} // namespace tagcarry
