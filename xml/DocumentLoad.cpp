#include "xml/detail/Readers.h"

#include "platform/FreshMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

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

void TXmlDocument::KeepInput(TStream& Stream) {
  FInput.reset();
  FInputSize = 0;
  const auto rest =
      static_cast<std::size_t>(std::max<std::int64_t>(Stream.Size() - Stream.Position(), 0));
  FInput.reset(static_cast<char*>(std::malloc(std::max<std::size_t>(rest, 1))));
  if (!FInput)
    throw std::bad_alloc();
  if (rest >= HugePageWorthy)
    AdviseHugePages(FInput.get(), rest);
  if (rest >= PresentWorthy)
    MakePagesPresent(FInput.get(), rest);
  while (FInputSize < rest) {
    const std::int64_t n =
        Stream.Read(FInput.get() + FInputSize, static_cast<std::int64_t>(rest - FInputSize));
    if (n <= 0)
      break;
    FInputSize += static_cast<std::size_t>(n);
  }
}

std::int64_t TXmlDocument::ReadKeptInput(std::int64_t Start, std::int64_t Size) {
  // Readers get the document exactly when it listens for progress or parsing.
  TXmlDocument* const document = OnLoadProgress || OnTagParsed || OnValueParsed ? this : nullptr;
  xmlread::TCursor cursor(LoadedInput(), Start, Size, true);
  cursor.SpanListener = OnElementSpan ? this : nullptr;
  FByteOrderMark = SkipByteOrderMark(cursor);
  ReadProlog(cursor, *FProlog, document);
  ReadElement(cursor, *FRoot, document);
  return cursor.Offset(cursor.P);
}

// The tree keeps views of the input's bytes: the input is copied once, into the document,
// as the caller may change its stream afterwards.
void TXmlDocument::LoadFromStream(TStream& Stream) {
  ReleaseTree();
  const std::int64_t start = Stream.Position();
  const std::int64_t size = Stream.Size();
  if (OnLoadProgress)
    OnLoadProgress(this, start, size);
  FLoadedSize = 0;
  KeepInput(Stream);
  FLoadedSize = ReadKeptInput(start, size);
  Stream.Seek(start + FLoadedSize);
  if (OnLoadProgress)
    OnLoadProgress(this, Stream.Position(), Stream.Size());
}

void TXmlDocument::LoadFromMemory(TMemoryStream& Stream) {
  ReleaseTree();
  const std::int64_t start = std::min(Stream.Position(), Stream.Size());
  const std::int64_t size = Stream.Size();
  if (OnLoadProgress)
    OnLoadProgress(this, start, size);
  FLoadedSize = 0;
  if (!Stream.Memory()) {
    KeepInput(Stream); // nothing to take: an empty input of the document's own
  } else {
    FInput = Stream.TakeMemory();
    // The bytes before the position are not the load's: the load's own are moved up.
    const auto skipped = static_cast<std::size_t>(start);
    FInputSize = static_cast<std::size_t>(size) - skipped;
    if (skipped > 0)
      std::memmove(FInput.get(), FInput.get() + skipped, FInputSize);
  }
  FLoadedSize = ReadKeptInput(start, size);
  if (OnLoadProgress)
    OnLoadProgress(this, start + FLoadedSize, size);
}

} // namespace tagcarry
