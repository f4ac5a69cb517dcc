/*
 * Runs the command line in a child process and can first change what that child may do: its user,
 * its system calls or its mounts. Such changes stay with the process that makes them, so the two
 * probes try them in a child of their own and keep the answer for later calls. The system call
 * counter forks and traces its child itself.
 */
#include "HardeningSupport.h"

#include "cli/CommandLine.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tagcarry {

namespace {

constexpr uid_t Nobody = 65534;

} // namespace

TChildOutcome RunTagcarry(const std::vector<std::string>& Args, const std::function<void()>& Setup,
                          std::chrono::seconds Limit) {
  return RunInChild(
      [&] {
        if (Setup)
          Setup();
        return RunCommandLine(Args, std::cout, std::cerr, false);
      },
      Limit);
}

bool DropRootRights() {
  if (::geteuid() != 0)
    return true;
  // Groups and group id go first: once setuid has given up root, the process may no longer change
  // them. The empty list drops the extra groups, which could still open files.
  return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

bool PermissionsApplyInChild() {
  static const bool apply = [] {
    TTempTree scratch;
    const std::string locked = scratch.Write("locked", "x");
    ::chmod(locked.c_str(), 0);
    const TChildOutcome probe = RunInChild([&] {
      if (!DropRootRights())
        return 2;
      const int handle = ::open(locked.c_str(), O_RDONLY);
      // Mode 0 denies even the owner, so the open succeeds only for a process that permissions do
      // not bind.
      return handle < 0 && errno == EACCES ? 0 : 1;
    });
    return probe.ExitStatus == 0;
  }();
  return apply;
}

namespace {

#if defined(__x86_64__)
constexpr std::uint32_t ThisArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t ThisArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t ThisArch = 0;
#endif

} // namespace

// Jump offsets count the instructions to skip. A foreign architecture is allowed at once, as its
// call numbers differ; a call other than openat skips 3, to the last allow. O_DIRECTORY is masked
// out of O_TMPFILE, which contains it, because JSET matches on one shared bit and would refuse
// plain folder opens too.
bool RefuseUnnamedFiles() {
  if (ThisArch == 0)
    return false;
  // openat with the unnamed-file flag fails with EOPNOTSUPP; every other call goes through.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EOPNOTSUPP & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  // Without no-new-privileges the kernel refuses a filter from an unprivileged process.
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool BindMountInChild(const std::string& Source, const std::string& Target, bool ReadOnly) {
  // Propagation is made private before the bind mount, or that mount could spread back to the
  // parent's namespace.
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(Source.c_str(), Target.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return false;
  // The first bind call ignores a read-only flag; it takes a remount.
  return !ReadOnly ||
         ::mount(nullptr, Target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool MountsPossibleInChild() {
  static const bool possible = [] {
    TTempTree scratch;
    const std::string a = scratch.Write("a/file", "x");
    scratch.Folder("b");
    return RunInChild([&] {
             return BindMountInChild(scratch.Path("a"), scratch.Path("b"), true) &&
                            ReadBytes(scratch.Path("b/file")) == "x"
                        ? 0
                        : 1;
           }).ExitStatus == 0;
  }();
  return possible;
}

long CountSystemCalls(const std::function<int()>& Body) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
      ::_exit(120);
    ::raise(SIGSTOP);
    ::_exit(Body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
  }
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  long stops = 0;
  // The signal to hand on at the next resume. It starts at 0, so the child's own SIGSTOP is
  // swallowed and Body runs.
  int deliver = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, deliver);
    if (::waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status))
      break;
    deliver = 0;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80))
      ++stops; // one stop on entry and one on exit
    else
      deliver = WSTOPSIG(status);
  }
  // The final _exit stops on entry but never returns, hence the + 1: 7 stops give 4 calls, that
  // last one included.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? (stops + 1) / 2 : -1;
}

} // namespace tagcarry
