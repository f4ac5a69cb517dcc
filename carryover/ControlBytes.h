#pragma once

// Messages and log lines quote bytes from files and file names. Shown on a terminal or in
// the window, a control byte among them could move the cursor, clear the screen or cut the
// line short; shown as \xNN it is harmless and still tells what is there.

#include <string>
#include <string_view>

namespace tagcarry {

// Text with every byte 0x00-0x1F except TAB, and 0x7F, written as \xNN (two upper-case hex
// digits); every other byte as it is.
std::string ShowControlBytes(std::string_view Text);

} // namespace tagcarry
