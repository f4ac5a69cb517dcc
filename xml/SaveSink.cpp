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

// One huge value must not pin its memory for the rest of the thread's life.
constexpr std::size_t KeptCapacity = std::size_t(1) << 20;

} // namespace

TSaveSink::TSaveSink(TStream& ATarget, TMode Mode)
    : Target(&ATarget), FlushAt(Mode == Gathered ? GatherSize : 0),
      Buffer(Shared().InUse ? Own : Shared().Text) {
  Shares = &Buffer == &Shared().Text;
  if (Shares)
    Shared().InUse = true;
  if (Mode == Gathered)
    Buffer.reserve(GatherSize + GatherSize / 4);
}

TSaveSink::TSaveSink(std::string& Into)
    : Target(nullptr), FlushAt(std::string::npos), Buffer(Into) {}

TSaveSink::~TSaveSink() {
  if (!Target)
    return;
  // Left by a failure: what was gathered so far still reaches the stream, as it would
  // have piece by piece; a second failure is not raised from here.
  if (FlushAt != 0) {
    try {
      Flush();
    } catch (...) {
    }
  }
  Buffer.clear();
  if (!Shares)
    return;
  if (Buffer.capacity() > KeptCapacity)
    std::string().swap(Buffer);
  Shared().InUse = false;
}

void TSaveSink::Put(std::string_view Str) {
  if (FlushAt == 0 && Buffer.empty()) {
    if (!Str.empty())
      Target->Write(Str.data(), static_cast<std::int64_t>(Str.size()));
    return;
  }
  Buffer.append(Str);
  EndPiece();
}

void TSaveSink::Flush() {
  if (!Target || Buffer.empty())
    return;
  // Emptied even when the write fails: bytes whose write failed are not written a second
  // time, and the next piece does not carry them along.
  struct TClear {
    std::string& Text;
    ~TClear() { Text.clear(); }
  } clear{Buffer};
  Target->Write(Buffer.data(), static_cast<std::int64_t>(Buffer.size()));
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
  const auto held = static_cast<std::int64_t>(Buffer.size());
  return Target ? Target->Position() + held : held;
}

std::int64_t TSaveSink::Size() const {
  return Target ? std::max(Target->Size(), Position()) : Position();
}

TSaveScope::TSaveScope(TStream& Stream, TStart Start, TSaveSink::TMode Mode) : Outer(Running()) {
  TRunning& running = Running();
  if (Start == Fresh || !running.Encoding)
    running.Encoding = CurrentEncoding();
  if (Start == Fresh || running.Sink != &Stream) {
    OwnSink.emplace(Stream, Mode);
    running.Sink = &*OwnSink;
  }
}

TSaveScope::TSaveScope(std::string& Into) : Outer(Running()) {
  OwnSink.emplace(Into);
  Running() = {CurrentEncoding(), &*OwnSink};
}

} // namespace tagcarry
