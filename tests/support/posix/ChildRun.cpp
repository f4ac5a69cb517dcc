/*
 * Forks a child whose standard output and error go into two pipes, and collects what it writes
 * while it runs. The parent first drains the pipes up to the deadline, kills the child if that
 * passes, and then waits for it to learn how it ended. Draining must come before waiting: a child
 * that fills a pipe blocks until someone reads, and would never exit.
 */
#include "tests/support/ChildRun.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tagcarry {

namespace {

// Reads both pipes until both are closed or the deadline passes; false on the deadline.
bool Drain(int OutPipe, int ErrPipe, std::string& Out, std::string& Err,
           std::chrono::steady_clock::time_point Deadline) {
  // Both arrays use the same order, so index i pairs a pipe with the string that takes its bytes.
  std::array<pollfd, 2> fds{{{OutPipe, POLLIN, 0}, {ErrPipe, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&Out, &Err};
  int open = 2;
  while (open > 0) {
    // Worked out anew each round, so the deadline bounds the whole run and not each wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        Deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    // After an interrupted poll the revents fields say nothing, so they must not be looked at.
    if (ready < 0 && errno == EINTR)
      continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // A closed pipe may report only POLLHUP, so any event leads to a read, which then gives 0 at
      // the end.
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      char block[4096];
      const ssize_t got = ::read(fds[i].fd, block, sizeof block);
      if (got > 0) {
        sinks[i]->append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        // poll skips negative descriptors; otherwise a closed pipe would wake it again at once,
        // round after round.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

// Whatever the test program buffered must not be written a second time by the child.
void FlushEverything() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
}

[[noreturn]] void BeTheChild(const std::function<int()>& Body, int OutPipe, int ErrPipe) {
  ::dup2(OutPipe, STDOUT_FILENO);
  ::dup2(ErrPipe, STDERR_FILENO);
  int status = 125;
  try {
    // Only the low eight bits of the result reach the parent: 256 would arrive as 0.
    status = Body();
  } catch (const std::exception& failure) {
    std::cerr << "uncaught: " << failure.what() << '\n';
    status = 126;
  }
  // _exit does not flush the C and C++ streams, so buffered output would be lost without this.
  FlushEverything();
  ::_exit(status);
}

} // namespace

std::vector<std::string> TChildOutcome::OutLines() const {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = Out.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(Out.substr(from, at - from));
  // An unfinished last line counts, but a final newline adds no empty one: "a\nb" gives two lines,
  // "a\n" one.
  if (from < Out.size())
    lines.push_back(Out.substr(from));
  return lines;
}

std::string TChildOutcome::LastErrLine() const {
  std::string text = Err;
  // Only one newline is dropped, so a text ending in an empty line gives "".
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  const std::size_t at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

TChildOutcome RunInChild(const std::function<int()>& Body, std::chrono::seconds Limit) {
  int out[2], err[2];
  // Close-on-exec keeps the spare pipe ends out of programs the child starts; the copies made by
  // dup2 do not carry the flag.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot make pipes");
  FlushEverything();
  const pid_t child = ::fork();
  if (child < 0)
    throw std::runtime_error("cannot fork");
  // The child never returns from this call. The parent then closes its write ends, without which
  // Drain would see no end of file and would wait until the deadline.
  if (child == 0)
    BeTheChild(Body, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);
  TChildOutcome outcome;
  if (!Drain(out[0], err[0], outcome.Out, outcome.Err, std::chrono::steady_clock::now() + Limit)) {
    outcome.TimedOut = true;
    ::kill(child, SIGKILL);
  }
  ::close(out[0]);
  ::close(err[0]);
  // A killed child must be waited for as well, or it would stay a zombie; its Signal is then
  // normally SIGKILL, beside TimedOut.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status))
    outcome.ExitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    outcome.Signal = WTERMSIG(status);
  return outcome;
}

} // namespace tagcarry
