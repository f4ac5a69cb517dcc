#pragma once

// Helpers of the writer tests: a stream that remembers every Write as one piece, and
// small builders for trees made in code.

#include "platform/Streams.h"
#include "xml/XmlDocument.h"

#include <string>
#include <vector>

namespace tagcarry {

// A memory stream that also keeps each Write call as a piece of its own.
class TPieceStream : public TMemoryStream {
public:
  std::int64_t Write(const void* Buffer, std::int64_t Count) override {
    Pieces.emplace_back(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
    return TMemoryStream::Write(Buffer, Count);
  }
  std::string Text() const { return ToString(); }

  std::vector<std::string> Pieces;
};

// Appends a new ordinary element to Parent's children and gives it.
inline TXmlElemClassic* AddElement(TXmlElem& Parent, const std::string& Name,
                                   const std::string& Value = "") {
  auto element = std::make_unique<TXmlElemClassic>(&Parent);
  element->SetName(Name);
  element->Value = Value;
  return static_cast<TXmlElemClassic*>(Parent.Items().Append(std::move(element)));
}

// Appends a new child of kind T with the given Value to Parent's children and gives it.
template <class T> T* AddNode(TXmlElem& Parent, const std::string& Value) {
  auto node = std::make_unique<T>(&Parent);
  node->Value = Value;
  return static_cast<T*>(Parent.Items().Append(std::move(node)));
}

// Windows-1251 bytes of the Russian word used in the translation examples.

} // namespace tagcarry
