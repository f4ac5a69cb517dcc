/*
 * Collects output in memory and writes it in large blocks. Close has to be called at the end,
 * since the destructor closes the file without writing what is still buffered.
 */
#include "Sink.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tagcarry {

TSink::TSink(const std::string& Path) : Name(Path) {
  if (Path.empty())
    return;
  File = std::fopen(Path.c_str(), "wb");
  if (!File)
    throw std::runtime_error("cannot create " + Path + ": " + std::strerror(errno));
  Buffer.reserve(FlushAt + 64 * 1024);
}

TSink::~TSink() {
  if (File)
    std::fclose(File);
}

void TSink::Flush() {
  if (!Buffer.empty() && std::fwrite(Buffer.data(), 1, Buffer.size(), File) != Buffer.size())
    throw std::runtime_error("cannot write " + Name + ": " + std::strerror(errno));
  Buffer.clear();
}

void TSink::Close() {
  if (!File)
    return;
  Flush();
  const int rc = std::fclose(File);
  // Cleared before the check, so that the destructor does not close the file again when this
  // raises.
  File = nullptr;
  if (rc != 0)
    throw std::runtime_error("cannot write " + Name + ": " + std::strerror(errno));
}

} // namespace tagcarry
