/*
 * Gives the program its standard output and error as UTF-8 text streams on Windows. Written bytes
 * gather in a pending string, shared by the write and flush paths, until it reaches the flush
 * size, a flush is asked for, or the buffer is destroyed. A flush then turns them into wide text
 * for a console, or passes them on unchanged to a file or pipe.
 */
#include "platform/Console.h"

#include "platform/WideText.h"

#include <ostream>
#include <streambuf>
#include <string>

#include <windows.h>

namespace tagcarry {

namespace {

// The length of Text without a UTF-8 sequence cut off at its end.
std::size_t CompleteLength(const std::string& Text) {
  // Steps back over at most four bytes to the last lead byte and asks whether its sequence fits.
  // With "a" followed by E2 82, start is 1 and need is 3; 1 + 3 exceeds the size 3, so the result
  // is 1 and the two bytes wait.
  std::size_t start = Text.size();
  for (int back = 0; back < 4 && start > 0; ++back) {
    const auto byte = static_cast<unsigned char>(Text[--start]);
    if ((byte & 0xC0) != 0x80) {
      const std::size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return start + need <= Text.size() ? Text.size() : start;
    }
  }
  return Text.size();
}

// Collects what is written and hands it to the system on flush.
class TStandardBuffer : public std::streambuf {
public:
  explicit TStandardBuffer(DWORD Which) : Handle(::GetStdHandle(Which)) {
    DWORD mode = 0;
    Console =
        Handle != nullptr && Handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(Handle, &mode) != 0;
    // Lets the progress line's escape sequences work on a Windows 10 console.
    if (Console)
      ::SetConsoleMode(Handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
  ~TStandardBuffer() override { sync(); }

  bool IsConsole() const { return Console; }

protected:
  int_type overflow(int_type C) override {
    if (traits_type::eq_int_type(C, traits_type::eof()))
      return sync() == 0 ? traits_type::not_eof(C) : traits_type::eof();
    Pending += traits_type::to_char_type(C);
    if (Pending.size() >= FlushSize && sync() != 0)
      return traits_type::eof();
    return C;
  }

  std::streamsize xsputn(const char* Data, std::streamsize Count) override {
    Pending.append(Data, static_cast<std::size_t>(Count));
    if (Pending.size() >= FlushSize && sync() != 0)
      return 0;
    return Count;
  }

  int sync() override {
    if (Pending.empty())
      return 0;
    if (Handle == nullptr || Handle == INVALID_HANDLE_VALUE) {
      // Dropped, or text for a missing handle would pile up without end.
      Pending.clear();
      return -1;
    }
    return Console ? WriteToConsole() : WriteBytes();
  }

private:
  static constexpr std::size_t FlushSize = 1 << 16;

  int WriteToConsole() {
    const std::size_t complete = CompleteLength(Pending);
    const std::wstring wide = Utf8ToWide(std::string_view(Pending).substr(0, complete));
    // What stays is the unfinished tail, to be completed by later writes. Erasing before the write
    // means a failed console call loses this text rather than repeating it.
    Pending.erase(0, complete);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const auto count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!::WriteConsoleW(Handle, wide.data() + done, count, &written, nullptr) || written == 0)
        return -1;
      done += written;
    }
    return 0;
  }

  int WriteBytes() {
    std::size_t done = 0;
    while (done < Pending.size()) {
      DWORD written = 0;
      const auto count = static_cast<DWORD>(std::min<std::size_t>(Pending.size() - done, 1 << 20));
      if (!::WriteFile(Handle, Pending.data() + done, count, &written, nullptr) || written == 0) {
        Pending.clear();
        return -1;
      }
      done += written;
    }
    Pending.clear();
    return 0;
  }

  HANDLE Handle;
  bool Console = false;
  std::string Pending;
};

} // namespace

TConsoleStreams StandardStreams() {
  // The buffers come first: statics are destroyed in reverse order, so each stream goes before the
  // buffer it points to, whose destructor writes the rest.
  static TStandardBuffer outBuffer(STD_OUTPUT_HANDLE);
  static TStandardBuffer errBuffer(STD_ERROR_HANDLE);
  static std::ostream out(&outBuffer);
  static std::ostream err(&errBuffer);
  return {out, err, errBuffer.IsConsole(), outBuffer.IsConsole()};
}

} // namespace tagcarry
