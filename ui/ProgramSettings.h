#pragma once

// The program's own settings (on Linux ~/.config/tagcarry/tagcarry.conf).

#include <QSettings>

namespace tagcarry {

// Named here rather than taken from the application, so that the window's tests read and
// write the same place as the program.
inline QSettings ProgramSettings() {
  return QSettings(QStringLiteral("tagcarry"), QStringLiteral("tagcarry"));
}

} // namespace tagcarry
