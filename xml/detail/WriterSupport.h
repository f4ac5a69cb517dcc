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

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tagcarry {

inline constexpr std::string_view CrLf = "\r\n";

// The escaping a save starting now takes: EncodeHook, or, before any document has installed
// a hook, the entity escaping a new document installs.
TEncodeRoutine CurrentEncoding();

// Where a save's pieces go. Each piece is added in parts and ended with EndPiece. Piece by
// piece, every piece reaches the stream in one Write as soon as it is ended, so whoever
// hears of the save's progress finds each node's bytes in the stream. Gathered, the pieces
// collect in the buffer and reach the stream in writes of about GatherSize bytes: small
// enough to stay in the cache between two writes, large enough that the writes cost little.
// In place, the pieces are built at the end of the caller's string and stay there; piece by
// piece, the string holds exactly what is written whenever a piece ends.
//
// Markup comes in parts of a few bytes each: they are copied straight into room made at the
// end of the buffer, which is a string kept longer than what is gathered in it, rather than
// appended one by one, each append checking and setting the string's size.
class TSaveSink final : public TStream {
public:
  enum TMode { PieceByPiece, Gathered };
  TSaveSink(TStream& ATarget, TMode Mode);
  TSaveSink(std::string& Into, TMode Mode);
  TSaveSink(const TSaveSink&) = delete;
  TSaveSink& operator=(const TSaveSink&) = delete;
  ~TSaveSink() override;

  // Adds the parts to the piece being built, with room made once for all of them.
  template <class... TParts> void Add(const TParts&... Parts) {
    std::size_t total = 0;
    ((total += PartSize(Parts)), ...);
    char* out = Room(total);
    ((out = CopyPart(out, Parts)), ...);
    Used += total;
  }
  // Adds Value escaped as the running save escapes.
  void AddEncoded(std::string_view Value);
  void EndPiece() {
    if (Used >= FlushAt)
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

  // Count bytes of room after what is gathered.
  char* Room(std::size_t Count) {
    if (Buffer.size() - Used < Count)
      Grow(Count);
    return Buffer.data() + Used;
  }
  void Grow(std::size_t Count);

  static std::size_t PartSize(char) { return 1; }
  static std::size_t PartSize(std::string_view Part) { return Part.size(); }
  static char* CopyPart(char* Out, char Part) {
    *Out = Part;
    return Out + 1;
  }
  static char* CopyPart(char* Out, std::string_view Part);

  TStream* const Target; // none in place
  const std::size_t FlushAt;
  const std::size_t GrowStep;
  std::string Own;
  std::string& Buffer; // what is gathered, then room: zero bytes not yet used
  std::size_t Used;
  bool Shares = false; // Buffer is the thread's shared piece buffer
};

// Adds Source to Sink escaped as EntityEncode escapes it.
void EntityEncodeInto(std::string_view Source, TSaveSink& Sink);

// Adds Prop as TXmlProp::AppendTo writes it.
void AddAttribute(TSaveSink& Sink, const TXmlProp& Prop);

// Names and markup are mostly shorter than 16 bytes: they are copied in at most two loads and
// stores of a few bytes, overlapping where the size is not a power of two, and never reading
// or writing outside the part or its room; longer parts by memcpy.
inline char* TSaveSink::CopyPart(char* Out, std::string_view Part) {
  const char* from = Part.data();
  const std::size_t size = Part.size();
  const auto copyEnds = [&](auto Unit) {
    using TUnit = decltype(Unit);
    TUnit first, last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + size - sizeof last, sizeof last);
    std::memcpy(Out, &first, sizeof first);
    std::memcpy(Out + size - sizeof last, &last, sizeof last);
  };
  if (size > 16)
    std::memcpy(Out, from, size);
  else if (size >= 8)
    copyEnds(std::uint64_t());
  else if (size >= 4)
    copyEnds(std::uint32_t());
  else if (size >= 2)
    copyEnds(std::uint16_t());
  else if (size == 1)
    *Out = *from;
  return Out + size;
}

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
  explicit TSaveScope(TStream& Stream) : Outer(Running()) {
    // Every node of a save comes here: joining the running save is kept in line.
    if (!Outer.Encoding || Outer.Sink != &Stream)
      Open(Stream, Nested, TSaveSink::PieceByPiece);
  }
  TSaveScope(TStream& Stream, TStart Start, TSaveSink::TMode Mode) : Outer(Running()) {
    Open(Stream, Start, Mode);
  }
  // A document's save into the end of Into.
  TSaveScope(std::string& Into, TSaveSink::TMode Mode);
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
  void Open(TStream& Stream, TStart Start, TSaveSink::TMode Mode);

  const TRunning Outer;
  std::optional<TSaveSink> OwnSink;
};

// Every node writer reports once, after the node and all its descendants are written.
inline void ReportNodeSaved(TXmlDocument* Document) {
  if (Document)
    Document->DoSaveProgress();
}

} // namespace tagcarry
