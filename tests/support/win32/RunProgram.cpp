/*
 * Starts the program through CreateProcessW and waits for its exit code. Windows hands a process
 * one command line instead of an argument array, so each argument is quoted first and the
 * program's own parser splits them again. The standard streams are files opened here and inherited
 * by the child.
 */
#include "tests/support/RunProgram.h"

#include "platform/WideText.h"

#include <windows.h>

namespace tagcarry {

namespace {

// One argument quoted as the C run-time's command-line parser reads it back.
std::wstring Quoted(const std::wstring& Arg) {
  // Quoting even plain arguments keeps an empty one from vanishing and one with spaces whole.
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : Arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are special only before a quote: there each is doubled and one more escapes the
    // quote, so \" becomes \\\". Before other characters they stay as counted.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE Inheritable(const std::string& Path, DWORD Access, DWORD Disposition) {
  // TRUE marks the handle as inheritable; without it the child could not use the handle it is
  // given.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(Utf8ToWide(Path).c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunProgram(const std::string& Program, const std::vector<std::string>& Args,
               const std::string& Folder, const std::string& OutFile, const std::string& ErrFile) {
  std::wstring commandLine = Quoted(Utf8ToWide(Program));
  for (const std::string& arg : Args)
    commandLine += L" " + Quoted(Utf8ToWide(arg));
  const HANDLE in = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = Inheritable(OutFile, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = Inheritable(ErrFile, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  // With no separate program name, the system takes it from the first quoted part of the command
  // line. The buffer must be writable, as CreateProcessW may change it.
  const BOOL started =
      ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, Utf8ToWide(Folder).c_str(), &startup, &process);
  // The child holds its own inherited copies, so these are closed whether or not it started.
  for (HANDLE handle : {in, out, err})
    ::CloseHandle(handle);
  if (!started)
    return -1;
  DWORD status = 0;
  ::WaitForSingleObject(process.hProcess, INFINITE);
  // Asked only after the wait, since a running process would give STILL_ACTIVE instead of its
  // status.
  const bool exited = ::GetExitCodeProcess(process.hProcess, &status) != 0;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return exited ? static_cast<int>(status) : -1;
}

} // namespace tagcarry
