#include "xml/XmlArena.h"
#include "xml/detail/ByteClass.h"

#include "platform/FreshMemory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <ostream>

namespace tagcarry {

// ---------------------------------------------------------------- arena numbers

namespace arenaid {

TXmlArena** Tables[std::size_t(1) << (32 - SlotBits)] = {};

namespace {

// Never destroyed: an arena that lives in a static object may go after everything else.
struct TNumbers {
  std::mutex Guard;
  std::vector<std::uint32_t> Free; // numbers of arenas that are gone
  std::uint64_t Next = 0;          // the lowest number never given
};

TNumbers& Numbers() {
  static TNumbers* const numbers = new TNumbers;
  return *numbers;
}

std::uint32_t Register(TXmlArena* Arena) {
  TNumbers& numbers = Numbers();
  const std::lock_guard lock(numbers.Guard);
  std::uint32_t id;
  if (!numbers.Free.empty()) {
    id = numbers.Free.back();
    numbers.Free.pop_back();
  } else {
    if (numbers.Next > UINT32_MAX)
      throw std::length_error("more than 4 billion documents and nodes of their own at once");
    id = static_cast<std::uint32_t>(numbers.Next++);
  }
  TXmlArena**& table = Tables[id >> SlotBits];
  if (!table)
    table = new TXmlArena*[std::size_t(SlotMask) + 1]; // a slot is read only once written
  table[id & SlotMask] = Arena;
  return id;
}

void Unregister(std::uint32_t Id) noexcept {
  TNumbers& numbers = Numbers();
  const std::lock_guard lock(numbers.Guard);
  Tables[Id >> SlotBits][Id & SlotMask] = nullptr;
  try {
    numbers.Free.push_back(Id);
  } catch (const std::bad_alloc&) {
    // The number is not given again; nothing else is lost.
  }
}

} // namespace

} // namespace arenaid

// ---------------------------------------------------------------- kept blocks

namespace {

// Big blocks of the arenas that went, kept for the arenas that come: their pages are present
// already, so that a run of documents one after another neither makes them present again
// nor touches fresh memory. Never destroyed, as the arena numbers.
struct TKeptBlocks {
  std::mutex Guard;
  std::vector<void*> Blocks;
  std::size_t Bytes = 0;
};

TKeptBlocks& Kept() {
  static TKeptBlocks* const kept = new TKeptBlocks;
  return *kept;
}

// Enough for the documents of a few pairs at once; what goes beyond is freed.
constexpr std::size_t KeptBytes = std::size_t(16) << 20;

} // namespace

// ---------------------------------------------------------------- TXmlArena

TXmlArena::TXmlArena(const void* AOwner, std::size_t AFirstBlock)
    : Owner(AOwner), FId(arenaid::Register(this)), FirstBlock(AFirstBlock), NextBlock(AFirstBlock) {
}

TXmlArena::~TXmlArena() {
  Release();
  arenaid::Unregister(FId);
}

std::size_t TXmlArena::MakeRoom(std::size_t Size, std::size_t Align) {
  std::size_t at = (Used + Align - 1) & ~(Align - 1);
  if (at + Size > Capacity) {
    NewBlock(Size + Align);
    at = (Used + Align - 1) & ~(Align - 1);
  }
  if (at + Size > Ready) {
    const std::size_t ready =
        std::min(Capacity, (at + Size + PresentWorthy - 1) / PresentWorthy * PresentWorthy);
    MakePagesPresent(Current + Ready, ready - Ready);
    Ready = ready;
  }
  return at;
}

void TXmlArena::NewBlock(std::size_t AtLeast) {
  const std::size_t size = std::max(NextBlock, AtLeast + sizeof(TBlock));
  TBlock* block = TakeKept(size);
  if (!block) {
    block = static_cast<TBlock*>(::operator new(size));
    if (size >= HugePageWorthy)
      AdviseHugePages(block, size);
    // A document's first block, and any smaller, may hold a small tree and stay mostly
    // untouched: its pages come as they are touched.
    block->Ready = size <= PresentWorthy ? size - sizeof(TBlock) : 0;
  }
  if (Last)
    Last->Ready = Ready;
  block->Previous = Last;
  block->Size = size;
  Last = block;
  Current = reinterpret_cast<char*>(block + 1);
  Used = 0;
  Capacity = size - sizeof(TBlock);
  Ready = block->Ready;
  NextBlock = std::min(NextBlock * 2, MaxBlock);
}

TXmlArena::TBlock* TXmlArena::TakeKept(std::size_t Size) {
  if (Size <= PresentWorthy || Size > MaxBlock)
    return nullptr;
  TKeptBlocks& kept = Kept();
  const std::lock_guard lock(kept.Guard);
  for (auto it = kept.Blocks.begin(); it != kept.Blocks.end(); ++it) {
    auto* block = static_cast<TBlock*>(*it);
    if (block->Size == Size) {
      *it = kept.Blocks.back();
      kept.Blocks.pop_back();
      kept.Bytes -= Size;
      return block;
    }
  }
  return nullptr;
}

void TXmlArena::KeepOrFree(TBlock* Block) {
  if (Block->Size > PresentWorthy && Block->Size <= MaxBlock) {
    TKeptBlocks& kept = Kept();
    const std::lock_guard lock(kept.Guard);
    if (kept.Bytes + Block->Size <= KeptBytes) {
      try {
        kept.Blocks.push_back(Block);
        kept.Bytes += Block->Size;
        return;
      } catch (const std::bad_alloc&) {
        // Freed instead.
      }
    }
  }
  ::operator delete(Block);
}

std::string_view TXmlArena::Copy(std::string_view Text) {
  if (Text.empty())
    return {};
  char* copy = AllocateText(Text.size());
  std::memcpy(copy, Text.data(), Text.size());
  return {copy, Text.size()};
}

const char* TXmlArena::Name(std::string_view Text) {
  if (Text.empty())
    return nullptr;
  const auto first = static_cast<unsigned char>(Text.front());
  const auto last = static_cast<unsigned char>(Text.back());
  TNameSlot& slot = Names[(Text.size() * 7 + first * 3 + last) % NameSlots];
  if (slot.Size != Text.size() || !xmlbytes::SameShort({slot.Text, slot.Size}, Text)) {
    const auto size = static_cast<std::uint32_t>(Text.size());
    char* copy = AllocateText(sizeof size + Text.size());
    std::memcpy(copy, &size, sizeof size);
    std::memcpy(copy + sizeof size, Text.data(), Text.size());
    slot = {copy + sizeof size, Text.size()};
  }
  return slot.Text;
}

void TXmlArena::Release() {
  // Adopted objects may still point into the blocks: they go first.
  for (auto it = Adopted.rbegin(); it != Adopted.rend(); ++it)
    it->Delete(it->Object);
  Adopted.clear();
  if (Last)
    Last->Ready = Ready;
  while (Last) {
    TBlock* previous = Last->Previous;
    KeepOrFree(Last);
    Last = previous;
  }
  Current = nullptr;
  Used = Capacity = Ready = 0;
  NextBlock = FirstBlock;
  std::fill(std::begin(Names), std::end(Names), TNameSlot{});
}

// ---------------------------------------------------------------- strings

std::ostream& operator<<(std::ostream& Out, const TXmlString& Text) {
  return Out << Text.view();
}

std::ostream& operator<<(std::ostream& Out, const TXmlName& Text) {
  return Out << Text.view();
}

} // namespace tagcarry
