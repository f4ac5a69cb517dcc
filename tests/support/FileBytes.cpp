/*
 * Reads a whole file in binary mode, so that line ends and zero bytes come back unchanged.
 */
#include "tests/support/FileBytes.h"

#include "platform/Utf8Path.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tagcarry {

std::string ReadBytes(const std::string& Path) {
  std::ifstream in(Utf8Path(Path), std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + Path);
  std::ostringstream bytes;
  // An empty file inserts nothing, which marks only this output stream as failed; the result is
  // then an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

} // namespace tagcarry
