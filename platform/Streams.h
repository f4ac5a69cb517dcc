#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tagcarry {

// A seekable byte stream. Positions and sizes are byte offsets from the beginning.
class TStream {
public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Copies up to Count bytes into Buffer; gives the number copied, 0 at the end of the data.
  virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
  // Writes all Count bytes or raises.
  virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
  // Moves to Offset from the beginning; gives the new position.
  virtual std::int64_t Seek(std::int64_t Offset) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Size() const = 0;

  // The bytes from the position to the end, the position moved to the end. A stream that
  // holds its bytes in memory lends them (valid until it is written or destroyed); any
  // other reads them into Storage.
  virtual std::string_view ReadRest(std::string& Storage);

  // Tells the stream that about Count bytes are about to be written at the position, so
  // that it can make room for them at once; the content stays as it is.
  virtual void ExpectWrite(std::int64_t /*Count*/) {}
};

// Memory a stream handed over; freed as the stream would have freed it.
struct TFreeBytes {
  void operator()(char* Bytes) const noexcept { std::free(Bytes); }
};
using TOwnedBytes = std::unique_ptr<char[], TFreeBytes>;

// A stream over a growable block of memory.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset) override;
  std::int64_t Position() const override { return Pos; }
  std::int64_t Size() const override { return Length; }
  std::string_view ReadRest(std::string& Storage) override;
  // Grows the memory once to hold them, instead of again and again as they come.
  void ExpectWrite(std::int64_t Count) override;

  // Replaces the content with the whole of another stream, from its beginning; position 0.
  void LoadFromStream(TStream& Source);
  // Replaces the content with the whole file; position 0.
  void LoadFromFile(const std::string& FileName);
  // Fills up to Count bytes at Buffer; gives how many, 0 at the end. Raises on failure.
  using TBlockReader = std::function<std::int64_t(char* Buffer, std::int64_t Count)>;
  // Replaces the content with all that Read gives, read straight into the stream's memory:
  // room is made for Expected bytes at once, and more are read if there are more. Position 0.
  void FillFrom(std::int64_t Expected, const TBlockReader& Read);
  void SetSize(std::int64_t NewSize);
  void Clear();
  // Hands the memory over, so that its bytes are kept without a copy; the stream is left
  // empty. Read Size() first.
  TOwnedBytes TakeMemory();

  const char* Memory() const { return Data; }
  std::string ToString() const {
    return std::string(Data ? Data : "", static_cast<std::size_t>(Length));
  }

private:
  void Reserve(std::int64_t NeededCapacity);
  void PrepareUpTo(std::int64_t End);

  char* Data = nullptr;
  std::int64_t Length = 0;
  std::int64_t Capacity = 0;
  std::int64_t Pos = 0;
};

// How a file stream opens its file.
enum class TFileMode {
  OpenReadShared, // read only; others may read at the same time
  OpenWrite,      // write in place, the file must exist
  Create,         // create or replace, read and write
};

// How much a file stream or a result file gathers before handing it to the system.
inline constexpr std::size_t WriteBufferSize = 64 * 1024;

// A stream over a file. Writes are buffered; Close() flushes and reports any failure.
class TFileStream : public TStream {
public:
  TFileStream(const std::string& FileName, TFileMode Mode);
  ~TFileStream() override;

  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset) override;
  std::int64_t Position() const override;
  std::int64_t Size() const override;

  // Sets the file's length; the position stays where it is.
  void SetSize(std::int64_t NewSize);
  // Writes out what is buffered and closes the file; raises EWriteError on failure.
  void Close();
  const std::string& FileName() const { return Name; }

private:
  void Flush();
  template <class TError> [[noreturn]] void Fail(const char* What, int ErrorNumber) const;

  std::string Name;
  std::intptr_t Handle = -1; // the system's file handle: a descriptor, or a HANDLE on Windows
  std::int64_t Pos = 0;
  std::string Pending; // bytes written but not yet handed to the system
};

// The system's text for an error number (errno on POSIX, GetLastError() on Windows).
std::string SystemErrorText(int ErrorNumber);

} // namespace tagcarry
