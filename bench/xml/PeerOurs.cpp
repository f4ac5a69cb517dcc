#include "Peer.h"

#include "xml/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tagcarry {

namespace {

// The bytes the bench holds, read as a file is: each Read copies out of them.
class TBytesStream : public TStream {
public:
  TBytesStream(const char* AData, std::size_t ASize)
      : Data(AData), Length(static_cast<std::int64_t>(ASize)) {}
  std::int64_t Read(void* Buffer, std::int64_t Count) override {
    const std::int64_t n = std::clamp<std::int64_t>(Length - Pos, 0, Count);
    if (n > 0)
      std::memcpy(Buffer, Data + Pos, static_cast<std::size_t>(n));
    Pos += n;
    return n;
  }
  std::int64_t Write(const void*, std::int64_t) override {
    throw std::logic_error("the bench's input is read only");
  }
  std::int64_t Seek(std::int64_t Offset) override { return Pos = Offset; }
  std::int64_t Position() const override { return Pos; }
  std::int64_t Size() const override { return Length; }

private:
  const char* Data;
  std::int64_t Length;
  std::int64_t Pos = 0;
};

// Our document, loaded the way LoadFromFile does it: the bytes are read straight into the
// document's own buffer, with no stream in memory between.
class TOurPeer : public TXmlPeer {
public:
  std::string Name() const override { return "tagcarry"; }

  void Load(const char* Data, std::size_t Size) override {
    Doc = std::make_unique<TXmlDocument>();
    TBytesStream input(Data, Size);
    Doc->LoadFromStream(input);
  }

  std::size_t Save() override {
    Output = std::make_unique<TMemoryStream>();
    Doc->SaveToStream(*Output);
    return static_cast<std::size_t>(Output->Size());
  }

  void Release() override {
    Output.reset();
    Doc.reset();
  }

private:
  std::unique_ptr<TXmlDocument> Doc;
  std::unique_ptr<TMemoryStream> Output;
};

} // namespace

std::unique_ptr<TXmlPeer> MakeOurPeer() {
  return std::make_unique<TOurPeer>();
}

} // namespace tagcarry
