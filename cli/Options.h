#pragma once

// The arguments of tagcarry, read into what they ask for.

#include <optional>
#include <string>
#include <vector>

namespace tagcarry {

struct TOptions {
  bool Help = false;
  bool Version = false;
  bool Quiet = false;
  int Jobs = 0; // file pairs worked on side by side; 0: the machine's hardware threads
  bool KeepLayout = false;
  bool DryRun = false;
  bool Replace = false;
  bool KeepGoing = false;
  bool AcrossFiles = false;
  std::string Report;               // the report's path; empty for none
  std::string ReportCharset;        // "utf-8", "cp1251" or "latin1"; empty: by each file
  std::string Language = "Russian"; // the element whose texts are carried
  std::string SourceLanguage = "English";
  std::string OldCharset; // "cp1250", "cp1251", "cp1252" or "latin1"; empty: told per text
  std::vector<std::string> Folders; // none (the defaults) or three
};

// The options, or nothing after writing the reason to Error (wrong usage).
std::optional<TOptions> ParseOptions(const std::vector<std::string>& Args, std::string& Error);

// The text of --help, in English and in Russian.
const char* UsageText();

} // namespace tagcarry
