/*
 * Passes log lines and started files to the hooks installed last; without hooks they are dropped.
 */
#include "carryover/RunReport.h"

namespace tagcarry {

TRunStats RunStats;

namespace {

const TRunHooks* Installed = nullptr;

} // namespace

void LogLine(const std::string& Line) {
  if (Installed && Installed->Log)
    Installed->Log(Line);
}

void ReportFileStarted(const std::string& Path) {
  if (Installed && Installed->FileStarted)
    Installed->FileStarted(Path);
}

// Only the address is kept, so Hooks must outlive this object.
TScopedRunHooks::TScopedRunHooks(const TRunHooks& Hooks) : Earlier(Installed) {
  Installed = &Hooks;
}

TScopedRunHooks::~TScopedRunHooks() {
  Installed = Earlier;
}

} // namespace tagcarry
