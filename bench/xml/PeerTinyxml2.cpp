/*
 * Measures tinyxml2 by parsing into a new document and printing it into a printer that keeps the
 * text in memory.
 */
#include "Peer.h"

#include <stdexcept>
#include <tinyxml2.h>

namespace tagcarry {

namespace {

class TTinyxml2Peer : public TXmlPeer {
public:
  std::string Name() const override { return "tinyxml2"; }

  void Load(const char* Data, std::size_t Size) override {
    Doc = std::make_unique<tinyxml2::XMLDocument>();
    if (Doc->Parse(Data, Size) != tinyxml2::XML_SUCCESS)
      throw std::runtime_error(std::string("tinyxml2: ") + Doc->ErrorStr());
  }

  std::size_t Save() override {
    Printer = std::make_unique<tinyxml2::XMLPrinter>();
    Doc->Print(Printer.get());
    // CStrSize counts the terminating null, so a text of 5 bytes gives 6 and the result is 5.
    return static_cast<std::size_t>(Printer->CStrSize() - 1);
  }

  void Release() override {
    Printer.reset();
    Doc.reset();
  }

private:
  std::unique_ptr<tinyxml2::XMLDocument> Doc;
  std::unique_ptr<tinyxml2::XMLPrinter> Printer;
};

} // namespace

std::unique_ptr<TXmlPeer> MakeTinyxml2Peer() {
  return std::make_unique<TTinyxml2Peer>();
}

} // namespace tagcarry
