/*
 * Measures libxml2 through its C interface, keeping the parsed tree and the saved text as raw
 * pointers that Release must free before the next Load or Save overwrites them.
 */
#include "Peer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <stdexcept>

namespace tagcarry {

namespace {

class TLibxml2Peer : public TXmlPeer {
public:
  TLibxml2Peer() { xmlInitParser(); }
  std::string Name() const override { return "libxml2"; }

  void Load(const char* Data, std::size_t Size) override {
    Doc = xmlReadMemory(Data, static_cast<int>(Size), "bench.xml", nullptr, 0);
    if (Doc == nullptr)
      throw std::runtime_error("libxml2: the document did not parse");
  }

  // Written in the document's own encoding, as it was read.
  std::size_t Save() override {
    int size = 0;
    // libxml2 allocates the buffer and hands it over, so it has to go back through xmlFree.
    xmlDocDumpMemory(Doc, &Output, &size);
    return static_cast<std::size_t>(size);
  }

  void Release() override {
    xmlFree(Output);
    // Cleared so that a repeated Release frees nothing twice.
    Output = nullptr;
    xmlFreeDoc(Doc);
    Doc = nullptr;
  }

private:
  xmlDocPtr Doc = nullptr;
  xmlChar* Output = nullptr;
};

} // namespace

std::unique_ptr<TXmlPeer> MakeLibxml2Peer() {
  return std::make_unique<TLibxml2Peer>();
}

} // namespace tagcarry
