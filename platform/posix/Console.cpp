/*
 * Hands out std::cout and std::cerr, telling for each whether it is a terminal.
 */
#include "platform/Console.h"

#include <iostream>

#include <unistd.h>

namespace tagcarry {

TConsoleStreams StandardStreams() {
  std::ios::sync_with_stdio(false);
  return {std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1};
}

} // namespace tagcarry
