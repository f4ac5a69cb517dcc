#include "xml/detail/Readers.h"

#include <algorithm>
#include <memory>

namespace tagcarry {

namespace {

// Editors on Windows start UTF-8 files with the mark; it is no text of the prolog.
bool SkipByteOrderMark(xmlread::TCursor& Cursor) {
  if (std::string_view(Cursor.P, static_cast<std::size_t>(Cursor.End - Cursor.P))
          .starts_with(Utf8ByteOrderMark)) {
    Cursor.P += Utf8ByteOrderMark.size();
    return true;
  }
  return false;
}

} // namespace

// The file is read straight into the document's own buffer, with no stream in memory
// between.
void TXmlDocument::LoadFromFile(const std::string& AFileName) {
  TFileStream file(AFileName, TFileMode::OpenReadShared);
  LoadFromStream(file);
}

std::string_view TXmlDocument::KeepInput(TStream& Stream) {
  FInput.reset();
  const auto rest =
      static_cast<std::size_t>(std::max<std::int64_t>(Stream.Size() - Stream.Position(), 0));
  FInput = std::make_unique_for_overwrite<char[]>(rest);
  std::size_t done = 0;
  while (done < rest) {
    const std::int64_t n = Stream.Read(FInput.get() + done, static_cast<std::int64_t>(rest - done));
    if (n <= 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  return {FInput.get(), done};
}

void TXmlDocument::LoadFromStream(TStream& Stream) {
  ReleaseTree();
  // Readers get the document exactly when it listens for progress or parsing.
  TXmlDocument* const document = OnLoadProgress || OnTagParsed || OnValueParsed ? this : nullptr;
  if (OnLoadProgress)
    OnLoadProgress(this, Stream.Position(), Stream.Size());
  FLoadedSize = 0;
  const std::int64_t start = Stream.Position();
  const std::int64_t size = Stream.Size();
  // The tree keeps views of the input's bytes: the input is copied once, into the document,
  // as the caller may change its stream afterwards.
  xmlread::TCursor cursor(KeepInput(Stream), start, size, true);
  cursor.SpanListener = OnElementSpan ? this : nullptr;
  FByteOrderMark = SkipByteOrderMark(cursor);
  ReadProlog(cursor, *FProlog, document);
  ReadElement(cursor, *FRoot, document);
  Stream.Seek(cursor.Position(cursor.P));
  FLoadedSize = Stream.Position() - start;
  if (OnLoadProgress)
    OnLoadProgress(this, Stream.Position(), Stream.Size());
}

} // namespace tagcarry
