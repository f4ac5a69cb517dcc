/*
 * Builds the report's path below the generic cache folder without creating anything on disk.
 */
#include "ui/RunReportFile.h"

#include <QStandardPaths>

namespace tagcarry {

QString RunReportFile() {
  const QString Cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return Cache.isEmpty() ? Cache : Cache + QStringLiteral("/tagcarry/report.html");
}

} // namespace tagcarry
