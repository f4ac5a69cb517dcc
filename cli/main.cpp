/*
 * Passes the arguments, without the program name, and the standard streams to RunCommandLine, and
 * makes its status the exit code. Both entry points meet in Run, which does the process-wide setup
 * before any command work starts.
 */
#include "cli/CommandLine.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/HeapReuse.h"

#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/WideText.h"
#endif

using namespace tagcarry;

namespace {

int Run(const std::vector<std::string>& Args) {
  KeepFreedMemoryForReuse();
  AllowManyOpenFiles();
  const TConsoleStreams streams = StandardStreams();
  const int status =
      RunCommandLine(Args, streams.Out, streams.Err, streams.ErrIsTerminal, streams.OutIsTerminal);
  // Flushed here so that buffered output is handed on before the process ends.
  streams.Out.flush();
  streams.Err.flush();
  return status;
}

} // namespace

#ifdef _WIN32
// Arguments come in wide, so that names outside the ANSI code page arrive intact.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    args.push_back(WideToUtf8(argv[i]));
  return Run(args);
}
#else
int main(int argc, char** argv) {
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
