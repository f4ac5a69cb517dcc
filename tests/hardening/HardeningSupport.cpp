#include "HardeningSupport.h"

#include "cli/CommandLine.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <cstddef>

#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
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

namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;

std::string HashOfFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in)
    return "unreadable";
  std::uint64_t hash = 14695981039346656037ull; // FNV-1a, 64 bits
  std::uint64_t size = 0;
  std::array<char, 1 << 16> block;
  while (in) {
    in.read(block.data(), block.size());
    const std::streamsize got = in.gcount();
    for (std::streamsize i = 0; i < got; ++i) {
      hash ^= static_cast<unsigned char>(block[static_cast<std::size_t>(i)]);
      hash *= 1099511628211ull;
    }
    size += static_cast<std::uint64_t>(got);
  }
  char text[64];
  std::snprintf(text, sizeof text, "file %llu bytes %016llx", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(hash));
  return text;
}

std::string Fingerprint(const fs::directory_entry& Entry) {
  std::error_code error;
  const fs::file_status status = Entry.symlink_status(error);
  switch (status.type()) {
  case fs::file_type::regular:
    return HashOfFile(Entry.path());
  case fs::file_type::directory:
    return "folder";
  case fs::file_type::symlink:
    return "link -> " + fs::read_symlink(Entry.path(), error).native();
  case fs::file_type::fifo:
    return "pipe";
  default:
    return "other";
  }
}

// Reads both pipes until both are closed or the deadline passes; false on the deadline.
bool Drain(int OutPipe, int ErrPipe, std::string& Out, std::string& Err,
           std::chrono::steady_clock::time_point Deadline) {
  std::array<pollfd, 2> fds{{{OutPipe, POLLIN, 0}, {ErrPipe, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&Out, &Err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        Deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR)
      continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      char block[4096];
      const ssize_t got = ::read(fds[i].fd, block, sizeof block);
      if (got > 0) {
        sinks[i]->append(block, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

} // namespace

TScratch::TScratch() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/tagcarry-hard-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a scratch folder");
  ::chmod(pattern.c_str(), 0777);
  RootPath = pattern;
}

TScratch::~TScratch() {
  std::error_code error;
  fs::remove_all(RootPath, error);
}

std::string TScratch::Path(const std::string& Relative) const {
  return RootPath + "/" + Relative;
}

std::string TScratch::Write(const std::string& Relative, const std::string& Bytes) const {
  const std::string path = Path(Relative);
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  return path;
}

std::string TScratch::Folder(const std::string& Relative) const {
  const std::string path = Path(Relative);
  fs::create_directories(path);
  return path;
}

std::string TScratch::Link(const std::string& Relative, const std::string& Target) const {
  const std::string path = Path(Relative);
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink(Target, path);
  return path;
}

std::string ReadFileBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RecordsXml(const std::vector<std::pair<std::string, std::string>>& Records,
                       const std::string& Filler) {
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Texts>\r\n";
  for (const auto& [key, russian] : Records)
    text += "  <Text>\r\n    <Tag>" + key + "</Tag>\r\n    <English>" + key + Filler +
            "</English>\r\n    <Russian>" + russian + "</Russian>\r\n  </Text>\r\n";
  return text + "</Texts>\r\n";
}

TTreeHashes HashTree(const std::string& Folder) {
  TTreeHashes hashes;
  std::error_code error;
  for (fs::recursive_directory_iterator it(Folder, error), end; !error && it != end;
       it.increment(error))
    hashes[it->path().native().substr(Folder.size() + 1)] = Fingerprint(*it);
  return hashes;
}

std::vector<std::string> TChildOutcome::OutLines() const {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = Out.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(Out.substr(from, at - from));
  if (from < Out.size())
    lines.push_back(Out.substr(from));
  return lines;
}

std::string TChildOutcome::LastErrLine() const {
  std::string text = Err;
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  const std::size_t at = text.rfind('\n');
  return at == std::string::npos ? text : text.substr(at + 1);
}

TChildOutcome RunInChild(const std::function<int()>& Body, std::chrono::seconds Limit) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot make pipes");
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    throw std::runtime_error("cannot fork");
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    int status = 125;
    try {
      status = Body();
    } catch (const std::exception& failure) {
      std::cerr << "uncaught: " << failure.what() << '\n';
      status = 126;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(status);
  }
  ::close(out[1]);
  ::close(err[1]);
  TChildOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + Limit;
  if (!Drain(out[0], err[0], outcome.Out, outcome.Err, deadline)) {
    outcome.TimedOut = true;
    ::kill(child, SIGKILL);
  }
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status))
    outcome.ExitStatus = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    outcome.Signal = WTERMSIG(status);
  return outcome;
}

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
  return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

bool PermissionsApplyInChild() {
  static const bool apply = [] {
    TScratch scratch;
    const std::string locked = scratch.Write("locked", "x");
    ::chmod(locked.c_str(), 0);
    const TChildOutcome probe = RunInChild([&] {
      if (!DropRootRights())
        return 2;
      const int handle = ::open(locked.c_str(), O_RDONLY);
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
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool BindMountInChild(const std::string& Source, const std::string& Target, bool ReadOnly) {
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount(Source.c_str(), Target.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return false;
  return !ReadOnly ||
         ::mount(nullptr, Target.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool MountsPossibleInChild() {
  static const bool possible = [] {
    TScratch scratch;
    const std::string a = scratch.Write("a/file", "x");
    scratch.Folder("b");
    return RunInChild([&] {
             return BindMountInChild(scratch.Path("a"), scratch.Path("b"), true) &&
                            ReadFileBytes(scratch.Path("b/file")) == "x"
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
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? (stops + 1) / 2 : -1;
}

} // namespace tagcarry
