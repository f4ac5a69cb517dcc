#pragma once

// A whole file read as its bytes.

#include <string>

namespace tagcarry {

// Throws std::runtime_error naming the file when it cannot be opened.
std::string ReadBytes(const std::string& Path);

} // namespace tagcarry
