#pragma once

// Helpers of the reader tests: streams made from text, a one-line summary of a node tree,
// and the message of a failed read.

#include "platform/Streams.h"
#include "xml/XmlDocument.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace tagcarry {

// One row of a table of inputs: what reading Input must give (a summary or a message).
struct TextCase {
  std::string Input;
  std::string Expected;
};

inline void PrintTo(const TextCase& Case, std::ostream* Out) {
  *Out << Case.Input;
}

// A memory stream holding Text, standing at its beginning.
inline std::unique_ptr<TMemoryStream> StreamOf(const std::string& Text) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->Write(Text.data(), static_cast<std::int64_t>(Text.size()));
  stream->Seek(0);
  return stream;
}

// A stream that hands out copies only, as a file stream does: readers must work without a
// view of the stream's memory.
class TCopyingStream : public TMemoryStream {
public:
  std::string_view ReadRest(std::string& Storage) override { return TStream::ReadRest(Storage); }
};

// Summary of a node and its subtree on one line:
//   element   [ns:]name[attributes]="value"(children)   attributes as [ns:]name='value'
//   text 'x'   comment <!--x-->   CDATA <![x]>   declaration <?version,encoding,yes|no?>
//   DOCTYPE <!DOCTYPE x>   stylesheet <?sheet[attributes]?>
std::string Summary(const TXmlElem& Node);
std::string AttributesSummary(const TXmlProps* Props);
// The prolog's nodes, each summarised, separated by spaces.
std::string PrologSummary(TXmlElemsProlog& Prolog);

// The message of the TXmlInvalid that Action raises, or "no error".
std::string InvalidMessage(const std::function<void()>& Action);

// Reads Text with a new ordinary element's reader and summarises it.
std::string ReadElement(const std::string& Text);

} // namespace tagcarry
