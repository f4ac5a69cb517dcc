#include "xml/XmlArena.h"

#include "platform/HugePages.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace tagcarry {

// ---------------------------------------------------------------- TXmlArena

void TXmlArena::NewBlock(std::size_t AtLeast) {
  const std::size_t size = std::max(NextBlock, AtLeast + sizeof(TBlock));
  auto* block = static_cast<TBlock*>(::operator new(size));
  if (size >= HugePageWorthy)
    AdviseHugePages(block, size);
  block->Previous = Last;
  block->Size = size;
  Last = block;
  Current = reinterpret_cast<char*>(block + 1);
  Used = 0;
  Capacity = size - sizeof(TBlock);
  NextBlock = std::min(NextBlock * 2, MaxBlock);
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
  if (slot.Size != Text.size() || std::memcmp(slot.Text, Text.data(), Text.size()) != 0) {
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
  while (Last) {
    TBlock* previous = Last->Previous;
    ::operator delete(Last);
    Last = previous;
  }
  Current = nullptr;
  Used = Capacity = 0;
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
