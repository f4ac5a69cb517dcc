/*
 * Draws a progress line that overwrites itself, and words the closing summary. FileStarted counts
 * and redraws, while Clear erases what stands there. Shown links the two: Clear writes nothing
 * unless a line is drawn, and after it the next file is drawn without waiting.
 */
#include "cli/Progress.h"

#include "carryover/run/ControlBytes.h"

#include <cstdio>
#include <ostream>

namespace tagcarry {

namespace {

constexpr std::size_t ShownPathBytes = 60;
constexpr auto RedrawEvery = std::chrono::milliseconds(100);

} // namespace

std::string ShownPath(const std::string& Path) {
  if (Path.size() <= ShownPathBytes)
    return Path;
  // The cut may land inside a UTF-8 character, whose later bytes have the form 10xxxxxx, so the
  // start moves past them. A path of 70 ASCII bytes starts at byte 10.
  std::size_t start = Path.size() - ShownPathBytes;
  while (start < Path.size() && (static_cast<unsigned char>(Path[start]) & 0xC0) == 0x80)
    ++start;
  return "..." + Path.substr(start);
}

TProgress::TProgress(std::ostream& Err, bool Enabled, int Total)
    : Err(Err), Enabled(Enabled), Total(Total) {}

void TProgress::FileStarted(const std::string& Path) {
  // Counted before the early returns, so a redraw after skipped files shows the right number.
  ++Started;
  if (!Enabled)
    return;
  const auto now = std::chrono::steady_clock::now();
  if (Shown && now - LastDrawn < RedrawEvery)
    return;
  LastDrawn = now;
  Shown = true;
  // Erasing to the line's end removes the rest of a longer earlier path. With Total 5, a sixth
  // file shows 6/6, not 6/5.
  Err << "\r\x1b[K[" << Started << '/' << std::max(Total, Started) << "] "
      << ShowControlBytes(ShownPath(Path)) << std::flush;
}

void TProgress::Clear() {
  if (!Shown)
    return;
  Shown = false;
  Err << "\r\x1b[K" << std::flush;
}

std::string SummaryLine(const TRunStats& Stats, double Seconds, bool DryRun) {
  char elapsed[32];
  std::snprintf(elapsed, sizeof elapsed, "%.2f", Seconds);
  const std::string merged = std::to_string(Stats.FilesMerged),
                    copied = std::to_string(Stats.FilesCopied),
                    changed = std::to_string(Stats.ListsChanged);
  if (DryRun)
    return "tagcarry: dry run: would merge " + merged + " XML files, would copy " + copied +
           " files, would change " + changed + " lists, time: " + elapsed + " s";
  // Copies kept out by another file are named only when there are some.
  const std::string notReplaced =
      Stats.FilesNotReplaced ? ", files not replaced: " + std::to_string(Stats.FilesNotReplaced)
                             : "";
  return "tagcarry: XML files merged: " + merged + ", files copied: " + copied + notReplaced +
         ", lists changed: " + changed + ", time: " + elapsed + " s";
}

} // namespace tagcarry
