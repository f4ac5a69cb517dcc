#include "cli/CommandLine.h"
#include "platform/HeapReuse.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace tagcarry;

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunCommandLine(args, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
