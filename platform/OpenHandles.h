#pragma once

// How many files and other kernel objects the process holds open: descriptors on POSIX,
// handles on Windows. Lets tests show that a failing call leaves none behind.

namespace tagcarry {

int OpenHandleCount();

} // namespace tagcarry
