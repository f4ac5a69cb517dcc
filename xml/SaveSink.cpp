// The sink a save's pieces are built in, and the scope through which a node writer joins
// the running save.

#include "xml/detail/WriterSupport.h"

#include <algorithm>

namespace tagcarry {

namespace {

// One buffer per thread, reused from save to save, so that saving allocates only while the
// buffer grows to its largest use. A sink opened while it is taken (a stream that saves
// from inside its own Write) gets a buffer of its own.
struct TSharedBuffer {
  std::string Text;
  bool InUse = false;
};

TSharedBuffer& Shared() {
  thread_local TSharedBuffer shared;
  return shared;
}

// Room is zeroed a step at a time, so that it is still in the cache when it is filled.
constexpr std::size_t RoomStep = std::size_t(1) << 12;

// One huge value must not pin its memory for the rest of the thread's life.
constexpr std::size_t KeptCapacity = std::size_t(1) << 20;

} // namespace

TSaveSink::TSaveSink(TStream& ATarget, TMode Mode)
    : Target(&ATarget), FlushAt(Mode == Gathered ? GatherSize : 0), GrowStep(RoomStep),
      Buffer(Shared().InUse ? Own : Shared().Text), Used(0) {
  Shares = &Buffer == &Shared().Text;
  if (Shares)
    Shared().InUse = true;
  if (Mode == Gathered)
    Buffer.reserve(GatherSize + GatherSize / 4);
}

// Piece by piece, the string is cut back to what is written at the end of every piece, and
// room is made for each piece alone: zeroing a step of room ahead would cost more than the
// piece.
TSaveSink::TSaveSink(std::string& Into, TMode Mode)
    : Target(nullptr), FlushAt(Mode == Gathered ? std::string::npos : 0),
      GrowStep(Mode == Gathered ? RoomStep : 0), Buffer(Into), Used(Into.size()) {}

TSaveSink::~TSaveSink() {
  if (!Target) {
    Flush();
    return;
  }
  // Left by a failure: what was gathered so far still reaches the stream, as it would
  // have piece by piece; a second failure is not raised from here.
  if (FlushAt != 0) {
    try {
      Flush();
    } catch (...) {
    }
  }
  Used = 0;
  if (!Shares)
    return;
  if (Buffer.capacity() > KeptCapacity)
    std::string().swap(Buffer);
  Shared().InUse = false;
}

void TSaveSink::Grow(std::size_t Count) {
  const std::size_t need = Used + Count;
  if (need > Buffer.capacity())
    Buffer.reserve(std::max(need, Buffer.capacity() * 2));
  Buffer.resize(std::min(Buffer.capacity(), std::max(need, Buffer.size() + GrowStep)));
}

void TSaveSink::AddEncoded(std::string_view Value) {
  const TEncodeRoutine running = TSaveScope::Running().Encoding;
  const TEncodeRoutine encoding = running ? running : CurrentEncoding();
  if (encoding == EntityEncode) {
    EntityEncodeInto(Value, *this);
  } else if (encoding == PlainEncode) {
    Add(Value);
  } else {
    // A routine of the caller's own appends to a string; what it wrote is copied in.
    thread_local std::string encoded;
    encoded.clear();
    encoding(Value, encoded);
    Add(std::string_view(encoded));
  }
}

void TSaveSink::Put(std::string_view Str) {
  if (FlushAt == 0 && Used == 0 && Target) {
    if (!Str.empty())
      Target->Write(Str.data(), static_cast<std::int64_t>(Str.size()));
    return;
  }
  Add(Str);
  EndPiece();
}

void TSaveSink::Flush() {
  // In place, what is gathered is the string: the room after it is dropped.
  if (!Target) {
    Buffer.resize(Used);
    return;
  }
  if (Used == 0)
    return;
  // Emptied even when the write fails: bytes whose write failed are not written a second
  // time, and the next piece does not carry them along.
  struct TClear {
    std::size_t& Used;
    ~TClear() { Used = 0; }
  } clear{Used};
  Target->Write(Buffer.data(), static_cast<std::int64_t>(Used));
}

std::int64_t TSaveSink::Write(const void* Data, std::int64_t Count) {
  if (Count > 0)
    Put({static_cast<const char*>(Data), static_cast<std::size_t>(Count)});
  return std::max<std::int64_t>(Count, 0);
}

// Nothing moves in place: a writer appends and never seeks.
std::int64_t TSaveSink::Seek(std::int64_t Offset) {
  Flush();
  return Target ? Target->Seek(Offset) : Position();
}

std::int64_t TSaveSink::Position() const {
  const auto held = static_cast<std::int64_t>(Used);
  return Target ? Target->Position() + held : held;
}

std::int64_t TSaveSink::Size() const {
  return Target ? std::max(Target->Size(), Position()) : Position();
}

void TSaveScope::Open(TStream& Stream, TStart Start, TSaveSink::TMode Mode) {
  TRunning& running = Running();
  if (Start == Fresh || !running.Encoding)
    running.Encoding = CurrentEncoding();
  if (Start == Fresh || running.Sink != &Stream) {
    OwnSink.emplace(Stream, Mode);
    running.Sink = &*OwnSink;
  }
}

TSaveScope::TSaveScope(std::string& Into, TSaveSink::TMode Mode) : Outer(Running()) {
  OwnSink.emplace(Into, Mode);
  Running() = {CurrentEncoding(), &*OwnSink};
}

} // namespace tagcarry
