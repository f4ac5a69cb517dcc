// bench_launch: runs a command and prints its wall time and peak resident memory.
//
//   bench_launch COMMAND [ARGUMENT...]
//
// prints "WALL_SECONDS CPU_SECONDS PEAK_BYTES" on standard output; CPU time is user plus
// system time, which other programs on a busy machine disturb less than wall time.
//
// A peak measured from a script would include the script's own memory: a process keeps the
// largest resident size it had before exec. This small program forks the command from its
// own small image, so the figure is the command's.

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_launch COMMAND [ARGUMENT...]\n");
    return 64;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("bench_launch: fork");
    return 1;
  }
  if (child == 0) {
    execvp(argv[1], argv + 1);
    std::perror("bench_launch: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0) {
    std::perror("bench_launch: wait");
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  std::printf("%.6f %.6f %lld\n", seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime),
              static_cast<long long>(usage.ru_maxrss) * 1024);
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
