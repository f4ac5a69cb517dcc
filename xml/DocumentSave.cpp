#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

#include "platform/FileSystem.h"
#include "platform/FreshMemory.h"

namespace tagcarry {

namespace {

// Top-level nodes (the prolog and the root) start their lines without indentation.
const std::string NoIndent;

// The whole document through Sink: what WriteMark writes first, the prolog, the root.
template <class TWriteMark>
void SaveWhole(TXmlDocument& Doc, TSaveSink& Sink, TWriteMark WriteMark) {
  if (!Doc.OnSaveProgress) {
    WriteMark();
    Doc.Prolog().SaveToStream(Sink, nullptr);
    Doc.Root().SaveToStream(Sink, NoIndent, nullptr);
    return;
  }
  Doc.SaveTotal = Doc.Root().NodeCount() + Doc.Prolog().Count();
  // The total is counted before the prolog writer may add the default declaration.
  Doc.SavePosition = 0;
  Doc.OnSaveProgress(&Doc, 0, Doc.SaveTotal);
  WriteMark();
  Doc.Prolog().SaveToStream(Sink, &Doc);
  Doc.Root().SaveToStream(Sink, NoIndent, &Doc);
  Doc.OnSaveProgress(&Doc, Doc.SaveTotal, Doc.SaveTotal);
}

} // namespace

void TXmlElemsProlog::SaveToStream(TStream& Stream, TXmlDocument* Document) {
  // A document made in memory starts with a declaration; the one added here stays in the
  // prolog. A prolog that was read is written as it was read: a declaration added to a
  // file that had none would name an encoding its texts may not be in.
  if (Count() == 0 && !FRead)
    Append(*FArena.New<TXmlElemHeader>(FArena));
  TSaveScope save(Stream);
  TSaveSink& sink = save.Sink();
  for (int i = 0, n = Count(); i < n; ++i)
    Item(i)->SaveToStream(sink, NoIndent, Document);
}

void TXmlDocument::SaveToStream(TStream& Stream) {
  // Whoever hears of progress sees every node's bytes in the stream when it hears;
  // otherwise nobody watches the stream between nodes, and the output goes to it in big
  // writes. A save writes what was loaded, give or take its line breaks and indentation.
  const bool watched = static_cast<bool>(OnSaveProgress);
  if (!watched)
    Stream.ExpectWrite(FLoadedSize + FLoadedSize / 8);
  TSaveScope save(Stream, TSaveScope::Fresh,
                  watched ? TSaveSink::PieceByPiece : TSaveSink::Gathered);
  TSaveSink& sink = save.Sink();
  SaveWhole(*this, sink, [&] { WriteByteOrderMark(sink); });
  sink.Flush();
}

void TXmlDocument::SaveToString(std::string& Text) {
  Text.reserve(Text.size() + static_cast<std::size_t>(FLoadedSize + FLoadedSize / 8));
  // The room is about to be filled: its pages are made present at once, not one fault each.
  char* room = Text.data() + Text.size();
  const std::size_t roomSize = Text.capacity() - Text.size();
  if (roomSize >= HugePageWorthy)
    AdviseHugePages(room, roomSize);
  if (roomSize >= PresentWorthy)
    MakePagesPresent(room, roomSize);
  TSaveScope save(Text, OnSaveProgress ? TSaveSink::PieceByPiece : TSaveSink::Gathered);
  TSaveSink& sink = save.Sink();
  SaveWhole(*this, sink, [&] { WriteByteOrderMark(sink); });
}

void TXmlDocument::WriteByteOrderMark(TStream& Stream) const {
  if (FByteOrderMark)
    Stream.Write(Utf8ByteOrderMark.data(), static_cast<std::int64_t>(Utf8ByteOrderMark.size()));
}

void TXmlDocument::SaveToFile(const std::string& AFileName) {
  // An existing file is truncated and rewritten in place, so it keeps its identity
  // (links, owner, permissions); anything else is created.
  const bool inPlace = IsExistingFile(AFileName);
  TFileStream file(AFileName, inPlace ? TFileMode::OpenWrite : TFileMode::Create);
  if (inPlace)
    file.SetSize(0);
  SaveToStream(file);
  // Close reports what the buffered writes could not deliver; on a failure above, the
  // stream's destructor closes the file instead.
  file.Close();
}

} // namespace tagcarry
