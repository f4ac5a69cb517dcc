#pragma once

// Where the window writes the report of its runs: the user's cache folder, apart from the
// mods' folders (the report is made anew by every run, so nothing is lost when the cache is
// cleared).

#include <QString>

namespace tagcarry {

// $XDG_CACHE_HOME/tagcarry/report.html (~/.cache/tagcarry/report.html when that is not
// set); empty when the user has no cache folder. The folder is made by the run.
QString RunReportFile();

} // namespace tagcarry
