#pragma once

// The command line run in-process, its output captured with its paths Slashed().

#include "cli/CommandLine.h"
#include "tests/support/Slashed.h"

#include <sstream>
#include <string>
#include <vector>

namespace tagcarry {

struct TOutput {
  int Status;
  std::string Out;
  std::string Err;
};

inline TOutput Cli(const std::vector<std::string>& Args, bool ErrIsTerminal = false) {
  std::ostringstream out, err;
  const int status = RunCommandLine(Args, out, err, ErrIsTerminal);
  return {status, Slashed(out.str()), Slashed(err.str())};
}

} // namespace tagcarry
