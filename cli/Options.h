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
  std::vector<std::string> Folders; // none (the defaults) or three
};

// The options, or nothing after writing the reason to Error (wrong usage).
std::optional<TOptions> ParseOptions(const std::vector<std::string>& Args, std::string& Error);

// The text of --help, in English and in Russian.
const char* UsageText();

} // namespace tagcarry
