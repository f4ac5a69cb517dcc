#include "Peer.h"

#include "xml/XmlDocument.h"

namespace tagcarry {

namespace {

// Our document, loaded the way LoadFromFile does it: the bytes are copied into a memory
// stream first, and the document is read from that stream.
class TOurPeer : public TXmlPeer {
public:
  std::string Name() const override { return "tagcarry"; }

  void Load(const char* Data, std::size_t Size) override {
    Doc = std::make_unique<TXmlDocument>();
    TMemoryStream input;
    input.Write(Data, static_cast<std::int64_t>(Size));
    input.Seek(0);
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
