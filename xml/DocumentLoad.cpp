#include "xml/detail/Readers.h"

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

void TXmlDocument::LoadFromFile(const std::string& AFileName) {
  TMemoryStream stream;
  stream.LoadFromFile(AFileName);
  LoadFromStream(stream);
}

void TXmlDocument::LoadFromStream(TStream& Stream) {
  ReleaseTree();
  // Readers get the document exactly when it listens for progress or parsing.
  TXmlDocument* const document = OnLoadProgress || OnTagParsed || OnValueParsed ? this : nullptr;
  if (OnLoadProgress)
    OnLoadProgress(this, Stream.Position(), Stream.Size());
  FLoadedSize = 0;
  const std::int64_t start = Stream.Position();
  xmlread::ReadFromStream(Stream, [&](xmlread::TCursor& Cursor) {
    Cursor.SpanListener = OnElementSpan ? this : nullptr;
    FByteOrderMark = SkipByteOrderMark(Cursor);
    ReadProlog(Cursor, *FProlog, document);
    ReadElement(Cursor, *FRoot, document);
  });
  FLoadedSize = Stream.Position() - start;
  if (OnLoadProgress)
    OnLoadProgress(this, Stream.Position(), Stream.Size());
}

} // namespace tagcarry
