/*
 * Measures pugixml by parsing into a new document and saving it through a writer that gathers the
 * output in a string.
 */
#include "Peer.h"

#include <pugixml.hpp>
#include <stdexcept>

namespace tagcarry {

namespace {

class TStringWriter : public pugi::xml_writer {
public:
  void write(const void* data, std::size_t size) override {
    // One save may call this many times, a chunk each, so the text is appended.
    Text.append(static_cast<const char*>(data), size);
  }
  std::string Text;
};

// load_buffer with the default flags copies the input, as our memory stream does.
class TPugixmlPeer : public TXmlPeer {
public:
  std::string Name() const override { return "pugixml"; }

  void Load(const char* Data, std::size_t Size) override {
    // A new document for each Load also frees any earlier one.
    Doc = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result = Doc->load_buffer(Data, Size);
    // The result converts to false for any status but success.
    if (!result)
      throw std::runtime_error(std::string("pugixml: ") + result.description());
  }

  std::size_t Save() override {
    Writer = std::make_unique<TStringWriter>();
    Doc->save(*Writer);
    // Counts the bytes gathered, since save itself returns nothing.
    return Writer->Text.size();
  }

  void Release() override {
    Writer.reset();
    Doc.reset();
  }

private:
  std::unique_ptr<pugi::xml_document> Doc;
  std::unique_ptr<TStringWriter> Writer;
};

} // namespace

std::unique_ptr<TXmlPeer> MakePugixmlPeer() {
  return std::make_unique<TPugixmlPeer>();
}

} // namespace tagcarry
