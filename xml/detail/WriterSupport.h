#pragma once

// What the node writers share: the line break, the save's escaping, the progress report,
// and the sink every piece of output is built in.
//
// A save's sink is handed down the tree as the stream of every node it writes. A node
// writer opens a TSaveScope on the stream it is given: on the running save's sink it joins
// that save and builds its pieces in the sink's buffer; on any other stream (a node saved
// on its own) it opens a sink of its own over that stream.

#include "platform/Streams.h"
#include "xml/XmlDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

inline constexpr std::string_view CrLf = "\r\n";

// The escaping a save starting now takes: EncodeHook, or, before any document has installed
// a hook, the entity escaping a new document installs.
TEncodeRoutine CurrentEncoding();

// Where a save's pieces go. Each piece is built in Text() and ended with EndPiece. Piece by
// piece, every piece reaches the stream in one Write as soon as it is ended, so whoever
// hears of the save's progress finds each node's bytes in the stream. Gathered, the pieces
// collect in the buffer and reach the stream in writes of about GatherSize bytes: small
// enough to stay in the cache between two writes, large enough that the writes cost little.
// In place, the pieces are built at the end of the caller's string and stay there.
class TSaveSink final : public TStream {
public:
  enum TMode { PieceByPiece, Gathered };
  TSaveSink(TStream& ATarget, TMode Mode);
  explicit TSaveSink(std::string& Into);
  TSaveSink(const TSaveSink&) = delete;
  TSaveSink& operator=(const TSaveSink&) = delete;
  ~TSaveSink() override;

  std::string& Text() { return Buffer; }
  void EndPiece() {
    if (Buffer.size() >= FlushAt)
      Flush();
  }
  // Str as a piece of its own.
  void Put(std::string_view Str);
  // Hands everything gathered to the stream.
  void Flush();

  std::int64_t Read(void*, std::int64_t) override { return 0; }
  std::int64_t Write(const void* Data, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset) override;
  std::int64_t Position() const override;
  std::int64_t Size() const override;

private:
  static constexpr std::size_t GatherSize = std::size_t(1) << 16;

  TStream* const Target; // none in place
  const std::size_t FlushAt;
  std::string Own;
  std::string& Buffer;
  bool Shares = false; // Buffer is the thread's shared piece buffer
};

// A node writer's hold on the save it writes in: the running save's escaping and sink.
// Inside a running save a writer keeps that save's escaping; only a document's save always
// takes the escaping afresh. Neither a document switching its escaping while the save goes
// on (from a progress listener, or on another thread) nor a listener saving elsewhere
// changes what this save writes.
class TSaveScope {
public:
  enum TStart { Nested, Fresh };
  // A node writer's scope: joins the running save when Stream is its sink, otherwise writes
  // to Stream piece by piece.
  explicit TSaveScope(TStream& Stream) : TSaveScope(Stream, Nested, TSaveSink::PieceByPiece) {}
  TSaveScope(TStream& Stream, TStart Start, TSaveSink::TMode Mode);
  // A document's save into the end of Into.
  explicit TSaveScope(std::string& Into);
  TSaveScope(const TSaveScope&) = delete;
  TSaveScope& operator=(const TSaveScope&) = delete;
  ~TSaveScope() { Running() = Outer; }

  TSaveSink& Sink() { return *Running().Sink; }

  struct TRunning {
    TEncodeRoutine Encoding = nullptr; // none outside a save
    TSaveSink* Sink = nullptr;
  };
  static TRunning& Running() {
    thread_local TRunning running;
    return running;
  }

private:
  const TRunning Outer;
  std::optional<TSaveSink> OwnSink;
};

// Appends Value escaped as the running save escapes; outside a save (an attribute written
// to a string), as a save starting now would.
inline void AppendEncoded(std::string_view Value, std::string& Dest) {
  const TEncodeRoutine running = TSaveScope::Running().Encoding;
  (running ? running : CurrentEncoding())(Value, Dest);
}

// Every node writer reports once, after the node and all its descendants are written.
inline void ReportNodeSaved(TXmlDocument* Document) {
  if (Document)
    Document->DoSaveProgress();
}

} // namespace tagcarry
