#pragma once

// Standard output and standard error of a command-line program. On Windows a console is
// written through the console's wide call (the C run-time would garble UTF-8 there); a
// file or a pipe gets the UTF-8 bytes as they are, everywhere, with "\n" line ends.

#include <iosfwd>

namespace tagcarry {

struct TConsoleStreams {
  std::ostream& Out;
  std::ostream& Err;
  bool ErrIsTerminal; // standard error is a terminal or console (for progress displays)
  bool OutIsTerminal; // standard output is one (control bytes are then shown, not sent)
};

// The process's two streams, set up on first use; they live until the program ends.
TConsoleStreams StandardStreams();

} // namespace tagcarry
