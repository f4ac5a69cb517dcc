#include "platform/Console.h"

#include "tests/support/SystemSkips.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tagcarry {

// Standard output on a real console: the UTF-8 the program writes must reach the console's
// cells as the same letters, also when a flush cuts a letter's bytes in two. The cells are
// read back from a console of the test's own.
TEST(ConsoleTest, WritesUtf8ToAConsoleAsItsLetters) {
  SKIP_UNLESS_WINDOWS("the console's wide call exists on Windows only");
#ifdef _WIN32
  ::FreeConsole();
  ASSERT_TRUE(::AllocConsole());
  const HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || !::GetConsoleMode(console, &mode)) {
    ::FreeConsole();
    // Wine makes a working console only where it has a display (scripts/windows-window-test
    // runs this test under Xvfb).
    GTEST_SKIP() << "no working console can be made here: " << ::GetLastError();
  }
  const HANDLE before = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ::SetStdHandle(STD_OUTPUT_HANDLE, console);
  const TConsoleStreams streams = StandardStreams();
  ::SetStdHandle(STD_OUTPUT_HANDLE, before);
  EXPECT_TRUE(streams.OutIsTerminal);

  const std::string line = "Обрабатываю файл: Новая версия мода\\a.xml";
  streams.Out << line << '\n' << std::flush;
  const std::string word = "Привет"; // flushed with its fourth letter cut after one byte
  streams.Out << word.substr(0, 7) << std::flush << word.substr(7) << std::flush;

  const auto row = [&](short Y, std::size_t Length) {
    std::wstring cells(Length, L'\0');
    DWORD read = 0;
    EXPECT_TRUE(::ReadConsoleOutputCharacterW(console, cells.data(), static_cast<DWORD>(Length),
                                              COORD{0, Y}, &read));
    cells.resize(read);
    return cells;
  };
  const std::wstring wideLine = L"Обрабатываю файл: Новая версия мода\\a.xml";
  EXPECT_EQ(row(0, wideLine.size()), wideLine);
  EXPECT_EQ(row(1, 6), L"Привет");
  ::CloseHandle(console);
  ::FreeConsole();
#endif
}

} // namespace tagcarry
