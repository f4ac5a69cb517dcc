/*
 * Passes the path as a file URL, so that "#" or "?" in a name stays part of it.
 */
#include "ui/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace tagcarry {

bool OpenOnDesktop(const QString& Path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
}

} // namespace tagcarry
