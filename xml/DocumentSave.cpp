#include "xml/XmlDocument.h"
#include "xml/detail/WriterSupport.h"

#include "platform/FileSystem.h"

namespace tagcarry {

namespace {

// Top-level nodes (the prolog and the root) start their lines without indentation.
const std::string NoIndent;

// A memory stream is grown once to about the size the output will have, instead of growing
// again and again as the output comes. Its size and position stay as they were.
void ReserveOutput(TStream& Stream, std::int64_t Expected) {
  auto* const memory = dynamic_cast<TMemoryStream*>(&Stream);
  if (!memory || Expected <= 0)
    return;
  const std::int64_t size = memory->Size(), position = memory->Position();
  memory->SetSize(std::max(size, position + Expected));
  memory->SetSize(size);
  memory->Seek(position);
}

} // namespace

void TXmlElemsProlog::SaveToStream(TStream& Stream, TXmlDocument* Document) {
  // A document made in memory starts with a declaration; the one added here stays in the
  // prolog. A prolog that was read is written as it was read: a declaration added to a
  // file that had none would name an encoding its texts may not be in.
  if (Count() == 0 && !FRead)
    Append(*FArena.New<TXmlElemHeader>(FArena));
  const TSaveEscaping escaping;
  for (int i = 0, n = Count(); i < n; ++i)
    Item(i)->SaveToStream(Stream, NoIndent, Document);
}

void TXmlDocument::SaveToStream(TStream& Stream) {
  const TSaveEscaping escaping(TSaveEscaping::Fresh);
  if (!OnSaveProgress) {
    // Nobody watches the stream between nodes: the output goes to it in big writes.
    // A save writes what was loaded, give or take its line breaks and indentation.
    ReserveOutput(Stream, FLoadedSize + FLoadedSize / 8);
    TSaveBuffer output(Stream);
    WriteByteOrderMark(output);
    FProlog->SaveToStream(output, nullptr);
    FRoot->SaveToStream(output, NoIndent, nullptr);
    output.Flush();
    return;
  }
  // Whoever hears of progress sees every node's bytes in the stream when it hears.
  SaveTotal = FRoot->NodeCount() + FProlog->Count();
  // The total is counted before the prolog writer may add the default declaration.
  SavePosition = 0;
  OnSaveProgress(this, 0, SaveTotal);
  WriteByteOrderMark(Stream);
  FProlog->SaveToStream(Stream, this);
  FRoot->SaveToStream(Stream, NoIndent, this);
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
