/*
 * Forks a child that enters the folder, redirects its three standard streams and replaces itself
 * with the program, while the parent waits for its exit status.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tagcarry {

namespace {

bool Redirect(const char* Path, int Flags, int Target) {
  const int handle = ::open(Path, Flags, 0644);
  // dup2 leaves the standard descriptor open across exec, so the first handle is no longer needed.
  return handle >= 0 && ::dup2(handle, Target) >= 0 && ::close(handle) == 0;
}

} // namespace

int RunProgram(const std::string& Program, const std::vector<std::string>& Args,
               const std::string& Folder, const std::string& OutFile, const std::string& ErrFile) {
  // The array borrows the strings' own memory, which stays valid until execv; execv does not write
  // to it despite the cast.
  std::vector<char*> argv{const_cast<char*>(Program.c_str())};
  for (const std::string& arg : Args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int written = O_WRONLY | O_CREAT | O_TRUNC;
    // The folder is entered first, so relative program and output paths count from it.
    if (::chdir(Folder.c_str()) == 0 && Redirect("/dev/null", O_RDONLY, 0) &&
        Redirect(OutFile.c_str(), written, 1) && Redirect(ErrFile.c_str(), written, 2))
      ::execv(Program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

} // namespace tagcarry
