#pragma once

// Opening a file or folder the way the user's desktop opens it: a report in the default
// browser, a folder in the file manager.

#include <QString>
#include <functional>

namespace tagcarry {

// Opens Path; false when the desktop could not.
using TOpenHook = std::function<bool(const QString& Path)>;

// The desktop's own opening of the local file or folder Path.
bool OpenOnDesktop(const QString& Path);

} // namespace tagcarry
