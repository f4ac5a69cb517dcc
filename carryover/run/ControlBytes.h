#pragma once

// Messages and log lines quote bytes from files and file names. Shown on a terminal or in
// the window, a control byte among them could move the cursor, clear the screen or cut the
// line short; shown as \xNN it is harmless and still tells what is there.

#include <string>
#include <string_view>

namespace tagcarry {

// Text with every control written as \xNN (two upper-case hex digits) per byte: the bytes
// 0x00-0x1F except TAB, 0x7F, the C1 controls U+0080-U+009F of UTF-8 text, and the bytes
// 0x80-0x9F that stand in no UTF-8 sequence (names that are not UTF-8). Every other byte
// is kept as it is.
std::string ShowControlBytes(std::string_view Text);

} // namespace tagcarry
