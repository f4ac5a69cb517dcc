/*
 * Takes one sample by forking a child that loads and saves the input once and sends its figures
 * back through a pipe as one fixed-size struct. The parent reads until that struct is complete or
 * the pipe ends, reaps the child and copies the figures into a TSample. Memory peaks are the
 * kernel's high-water mark, reset before each step, less the resident size read just after the
 * reset.
 */
#include "Measure.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tagcarry {

namespace {

// A line of /proc/self/status such as "VmRSS:  1234 kB", in bytes; -1 when missing.
std::int64_t StatusBytes(const char* Key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t keyLength = std::strlen(Key);
  // For "VmRSS:  1234 kB", stoll skips the blanks and stops at " kB", so the result is 1234 * 1024
  // = 1263616.
  while (std::getline(status, line))
    if (line.compare(0, keyLength, Key) == 0 && line.size() > keyLength && line[keyLength] == ':')
      return std::stoll(line.substr(keyLength + 1)) * 1024;
  return -1;
}

// Starts a new high-water mark of resident memory for this process.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  // The stream's destructor flushes this on return, so the mark is reset before the caller takes
  // its base.
  clear << "5";
}

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The fixed part of a sample, sent from the child to the parent as raw bytes.
struct TWire {
  bool Ok;
  double LoadSeconds, SaveSeconds, LoadCpuSeconds, SaveCpuSeconds;
  std::int64_t LoadPeakBytes, HeldBytes, SavePeakBytes, OutputBytes;
  // An array, since a std::string's pointer would mean nothing in the parent; longer messages are
  // cut to 255 characters.
  char Error[256];
};

TWire RunChild(TXmlPeer& Peer, const std::string& Input) {
  TWire w{};
  try {
    ResetPeak();
    const std::int64_t base = StatusBytes("VmRSS");
    double cpu = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    Peer.Load(Input.data(), Input.size());
    w.LoadSeconds = SecondsSince(start);
    w.LoadCpuSeconds = CpuSeconds() - cpu;
    w.LoadPeakBytes = StatusBytes("VmHWM") - base;
    w.HeldBytes = StatusBytes("VmRSS") - base;
    ResetPeak();
    // A second base, so that the save peak leaves out what the loaded document already holds.
    const std::int64_t held = StatusBytes("VmRSS");
    cpu = CpuSeconds();
    start = std::chrono::steady_clock::now();
    w.OutputBytes = static_cast<std::int64_t>(Peer.Save());
    w.SaveSeconds = SecondsSince(start);
    w.SaveCpuSeconds = CpuSeconds() - cpu;
    w.SavePeakBytes = StatusBytes("VmHWM") - held;
    w.Ok = true;
  } catch (const std::exception& e) {
    // Ok is still false here, as w started zeroed.
    std::snprintf(w.Error, sizeof w.Error, "%s", e.what());
  }
  return w;
}

} // namespace

TSample MeasureOnce(TXmlPeer& Peer, const std::string& Input) {
  TSample s;
  int fds[2];
  if (pipe(fds) != 0) {
    s.Error = "pipe failed";
    return s;
  }
  // Output still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    s.Error = "fork failed";
    return s;
  }
  if (child == 0) {
    close(fds[0]);
    const TWire w = RunChild(Peer, Input);
    const ssize_t written = write(fds[1], &w, sizeof w);
    // Leaves without running the exit handlers and static destructors inherited from the parent.
    _exit(written == static_cast<ssize_t>(sizeof w) ? 0 : 1);
  }
  // While the parent held this end open, read would never see end of file if the child died.
  close(fds[1]);
  TWire w{};
  std::size_t got = 0;
  while (got < sizeof w) {
    const ssize_t n = read(fds[0], reinterpret_cast<char*>(&w) + got, sizeof w - got);
    if (n <= 0)
      break;
    got += static_cast<std::size_t>(n);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed before writing leaves the struct short; a caught exception still arrives
  // whole, with its message.
  if (got != sizeof w) {
    s.Error = "the measuring process died";
    return s;
  }
  s.Ok = w.Ok;
  s.Error = w.Error;
  s.LoadSeconds = w.LoadSeconds;
  s.SaveSeconds = w.SaveSeconds;
  s.LoadCpuSeconds = w.LoadCpuSeconds;
  s.SaveCpuSeconds = w.SaveCpuSeconds;
  s.LoadPeakBytes = w.LoadPeakBytes;
  s.HeldBytes = w.HeldBytes;
  s.SavePeakBytes = w.SavePeakBytes;
  s.OutputBytes = w.OutputBytes;
  return s;
}

} // namespace tagcarry
