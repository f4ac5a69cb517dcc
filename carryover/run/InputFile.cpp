/*
 * Reads an input file into a document and turns a parser's byte offset into a line and column, so
 * that a parse failure can point at its place.
 */
#include "carryover/run/InputFile.h"

#include "carryover/run/RunFailure.h"
#include "xml/XmlDocument.h"

#include <algorithm>

namespace tagcarry {

// A parse failure names the line and column of the byte where it was met, found in the
// bytes read.
void LoadInputFile(TXmlDocument& Document, const TFolder& Folder, const std::string& Name,
                   bool FollowLink) {
  const std::string path = Folder.PathOf(Name);
  WithFile(path, TFileAction::Reading, [&] {
    try {
      TMemoryStream bytes;
      ReadInputFile(Folder, Name, FollowLink, bytes);
      Document.LoadFromMemory(bytes);
    } catch (const TXmlInvalid& failure) {
      // The stream went out of scope with the try block, so the position is looked up in the
      // document's bytes; the parse error stays nested.
      std::throw_with_nested(
          ERunFileFailure(failure.message(), path, TFileAction::Reading,
                          LineAndColumn(Document.LoadedInput(), failure.Offset())));
    }
  });
}

std::string LineAndColumn(std::string_view Bytes, std::int64_t Offset) {
  // An offset equal to the size passes: it is the end of the input.
  if (Offset < 0 || Offset > static_cast<std::int64_t>(Bytes.size()))
    return {};
  const std::string_view before = Bytes.substr(0, static_cast<std::size_t>(Offset));
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto lineStart = before.rfind('\n');
  // Offset 4 in "ab\ncd" has its last newline at 2, so the column is 4 - 3 + 1 = 2.
  const std::size_t column =
      before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return std::to_string(line) + ":" + std::to_string(column);
}

} // namespace tagcarry
