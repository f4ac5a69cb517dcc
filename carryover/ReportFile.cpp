#include "carryover/ReportWriters.h"

#include "carryover/RunFailure.h"
#include "platform/FileSystem.h"
#include "platform/Streams.h"
#include "platform/TextUtils.h"

#include <filesystem>
#include <random>

namespace tagcarry {

namespace {

// A name beside Path that nothing holds yet.
std::string FreeNameBeside(const std::string& Path) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (;;) {
    const std::string name = Path + ".partial-" + std::to_string(random() % 1000000);
    if (KindAt(name, false) == TFileKind::Missing)
      return name;
  }
}

void WriteInPlaceOf(const std::string& Path, const std::string& Bytes) {
  const std::string partial = FreeNameBeside(Path);
  try {
    TFileStream file(partial, TFileMode::Create);
    file.WriteString(Bytes);
    file.Close();
    std::filesystem::rename(partial, Path);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
}

} // namespace

std::optional<TReportFormat> ReportFormatOf(const std::string& Path) {
  const auto dot = Path.rfind('.');
  const auto slash = Path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return std::nullopt;
  const std::string extension = AsciiLowerCase(Path.substr(dot));
  if (extension == ".html" || extension == ".htm")
    return TReportFormat::Html;
  if (extension == ".csv")
    return TReportFormat::Csv;
  return std::nullopt;
}

void WriteReport(const std::string& Path, const std::vector<TRecordRow>& Rows,
                 const TRecordNames& Names) {
  const std::string bytes =
      ReportFormatOf(Path) == TReportFormat::Csv ? ReportCsv(Rows, Names) : ReportHtml(Rows, Names);
  WithFile(Path, TFileAction::Writing, [&] { WriteInPlaceOf(Path, bytes); });
}

} // namespace tagcarry
