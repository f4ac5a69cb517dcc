#pragma once

// Where generated text goes: a file, or nowhere (only counted). Buffered.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tagcarry {

class TSink {
public:
  // Opens Path for writing; an empty path counts bytes without writing them.
  explicit TSink(const std::string& Path);
  TSink(const TSink&) = delete;
  TSink& operator=(const TSink&) = delete;
  ~TSink();

  void Put(std::string_view Text) {
    Written += static_cast<std::int64_t>(Text.size());
    if (File) {
      Buffer.append(Text);
      if (Buffer.size() >= FlushAt)
        Flush();
    }
  }
  std::int64_t Bytes() const { return Written; }
  // Writes out the buffer and closes the file; raises std::runtime_error on failure.
  void Close();

private:
  static constexpr std::size_t FlushAt = 1 << 20;
  void Flush();

  std::FILE* File = nullptr;
  std::string Name;
  std::string Buffer;
  std::int64_t Written = 0;
};

} // namespace tagcarry
