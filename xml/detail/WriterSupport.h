#pragma once

// What the node writers share: the line break, the save's escaping, the progress report,
// and the buffer every piece of output is built in.
//
// The writers build every piece of output in memory and hand it to the stream with one
// Write. The memory is one buffer per thread, reused from piece to piece, so a save
// allocates only while the buffer grows to its largest piece.

#include "platform/Streams.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tagcarry {

inline constexpr std::string_view CrLf = "\r\n";

// The escaping a save starting now takes: EncodeHook, or, before any document has installed
// a hook, the entity escaping a new document installs.
TEncodeRoutine CurrentEncoding();

// The escaping of the save this thread is running, taken from the process-wide hook once,
// when the save starts: a document switching its escaping while the save goes on (from a
// progress listener, or on another thread) does not change what this save writes. A node
// writer opens one around its node; inside a running save it keeps that save's, and only a
// document's save always starts afresh.
class TSaveEscaping {
public:
  enum TStart { Nested, Fresh };
  explicit TSaveEscaping(TStart Start = Nested) : Outer(Running()) {
    if (Start == Fresh || !Outer)
      Running() = CurrentEncoding();
  }
  TSaveEscaping(const TSaveEscaping&) = delete;
  TSaveEscaping& operator=(const TSaveEscaping&) = delete;
  ~TSaveEscaping() { Running() = Outer; }

  // The running save's escaping; none outside a save.
  static TEncodeRoutine& Running() {
    thread_local TEncodeRoutine running = nullptr;
    return running;
  }

private:
  const TEncodeRoutine Outer;
};

// Appends Value escaped as the running save escapes; outside a save (an attribute written
// to a string), as a save starting now would.
inline void AppendEncoded(std::string_view Value, std::string& Dest) {
  const TEncodeRoutine running = TSaveEscaping::Running();
  (running ? running : CurrentEncoding())(Value, Dest);
}

// Every node writer reports once, after the node and all its descendants are written.
inline void ReportNodeSaved(TXmlDocument* Document) {
  if (Document)
    Document->DoSaveProgress();
}

// The whole output of one document save, gathered in one growing buffer and handed to the
// real stream in big writes. The node writers see it as their stream and build their pieces
// in its buffer directly.
class TSaveBuffer : public TStream {
public:
  explicit TSaveBuffer(TStream& ATarget) : Target(ATarget) { Text.reserve(FlushSize); }
  ~TSaveBuffer() override {
    // Left by a failure: what was written so far still reaches the stream, as it would
    // have without the buffer; a second failure is not raised from here.
    try {
      Flush();
    } catch (...) {
    }
  }

  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Write(const void* Buffer, std::int64_t Count) override {
    Text.append(static_cast<const char*>(Buffer), static_cast<std::size_t>(Count));
    FlushIfFull();
    return Count;
  }
  std::int64_t Seek(std::int64_t Offset) override {
    Flush();
    return Target.Seek(Offset);
  }
  std::int64_t Position() const override {
    return Target.Position() + static_cast<std::int64_t>(Text.size());
  }
  std::int64_t Size() const override { return std::max(Target.Size(), Position()); }

  std::string& Buffer() { return Text; }
  void FlushIfFull() {
    if (Text.size() >= FlushSize)
      Flush();
  }
  void Flush() {
    if (Text.empty())
      return;
    // Taken out first: bytes whose write failed are not written a second time.
    std::string text;
    text.swap(Text);
    Target.Write(text.data(), static_cast<std::int64_t>(text.size()));
    text.clear();
    Text.swap(text); // the memory is kept for what follows
  }

private:
  static constexpr std::size_t FlushSize = std::size_t(1) << 20;

  TStream& Target;
  std::string Text;
};

class TPieceBuffer {
public:
  // A piece for Stream. When Stream is a save's buffer the piece is built in it directly.
  explicit TPieceBuffer(TStream& Stream)
      : Save(dynamic_cast<TSaveBuffer*>(&Stream)), Text(Save             ? Save->Buffer()
                                                        : Shared().InUse ? Own
                                                                         : Shared().Text) {
    if (&Text == &Shared().Text)
      Shared().InUse = true;
  }
  TPieceBuffer(const TPieceBuffer&) = delete;
  TPieceBuffer& operator=(const TPieceBuffer&) = delete;
  ~TPieceBuffer() {
    if (Save)
      return;
    Text.clear();
    if (&Text != &Shared().Text)
      return;
    // One huge value must not pin its memory for the rest of the thread's life.
    if (Text.capacity() > KeptCapacity)
      std::string().swap(Text);
    Shared().InUse = false;
  }

  TPieceBuffer& operator<<(std::string_view Piece) {
    Text.append(Piece);
    return *this;
  }
  TPieceBuffer& operator<<(char Byte) {
    Text.push_back(Byte);
    return *this;
  }
  // Appends Value escaped as the running save escapes.
  TPieceBuffer& Encoded(std::string_view Value) {
    AppendEncoded(Value, Text);
    return *this;
  }

  std::string& str() { return Text; }

  // Hands the piece to the stream in one Write and empties the buffer for the next piece.
  void WriteTo(TStream& Stream) {
    if (Save) {
      Save->FlushIfFull();
      return;
    }
    Stream.Write(Text.data(), static_cast<std::int64_t>(Text.size()));
    Text.clear();
  }

private:
  static constexpr std::size_t KeptCapacity = 1 << 20;

  struct TShared {
    std::string Text;
    bool InUse = false;
  };
  // A writer reached again while a piece is being built (a stream that saves from inside
  // its own Write) gets a buffer of its own instead of the shared one.
  static TShared& Shared() {
    thread_local TShared shared;
    return shared;
  }

  TSaveBuffer* const Save;
  std::string Own;
  std::string& Text;
};

} // namespace tagcarry
