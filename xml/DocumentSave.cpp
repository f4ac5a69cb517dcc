#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

// Top-level nodes (the prolog and the root) start their lines without indentation.
const std::string NoIndent;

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
  if (!OnSaveProgress) {
    // Nobody watches the stream between nodes: the output goes to it in big writes.
    // A save writes what was loaded, give or take its line breaks and indentation.
    Stream.ExpectWrite(FLoadedSize + FLoadedSize / 8);
    TSaveScope save(Stream, TSaveScope::Fresh, TSaveSink::Gathered);
    TSaveSink& sink = save.Sink();
    WriteByteOrderMark(sink);
    FProlog->SaveToStream(sink, nullptr);
    FRoot->SaveToStream(sink, NoIndent, nullptr);
    sink.Flush();
    return;
  }
  // Whoever hears of progress sees every node's bytes in the stream when it hears.
  TSaveScope save(Stream, TSaveScope::Fresh, TSaveSink::PieceByPiece);
  TSaveSink& sink = save.Sink();
  SaveTotal = FRoot->NodeCount() + FProlog->Count();
  // The total is counted before the prolog writer may add the default declaration.
  SavePosition = 0;
  OnSaveProgress(this, 0, SaveTotal);
  WriteByteOrderMark(sink);
  FProlog->SaveToStream(sink, this);
  FRoot->SaveToStream(sink, NoIndent, this);
  OnSaveProgress(this, SaveTotal, SaveTotal);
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
