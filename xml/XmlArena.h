#pragma once

// The memory a document's tree lives in, and the string type of the tree's names and values.
//
// A document holds its nodes, their lists, attributes, names and values in a few large
// blocks instead of one heap allocation each. Nothing in the blocks is freed or destroyed
// one by one: the blocks go back whole when the document loads again or is destroyed. So
// nothing placed in an arena may own memory of its own, and nothing does: a string of a
// node in an arena keeps its bytes in the same arena, or views the input its document
// loaded, which goes with the arena.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tagcarry {

class TXmlArena;

namespace arenaid {
// Every living arena under a number of 32 bits, so that a string names its arena in half
// the room of a pointer: the numbers' upper half picks a table, the lower half its slot.
// A table, once made, stays; a number is given again once its arena is gone.
inline constexpr std::uint32_t SlotBits = 16;
inline constexpr std::uint32_t SlotMask = (std::uint32_t(1) << SlotBits) - 1;
extern TXmlArena** Tables[std::size_t(1) << (32 - SlotBits)];
} // namespace arenaid

class TXmlArena {
public:
  // Owner is the object that deletes the arena (none when a document holds it as a member);
  // FirstBlock the size of the first block, the later ones growing up to MaxBlock.
  explicit TXmlArena(const void* AOwner = nullptr, std::size_t AFirstBlock = FirstDocumentBlock);
  TXmlArena(const TXmlArena&) = delete;
  TXmlArena& operator=(const TXmlArena&) = delete;
  ~TXmlArena();

  // The arena's number, and the living arena of a number.
  std::uint32_t Id() const { return FId; }
  static TXmlArena& WithId(std::uint32_t Id) {
    return *arenaid::Tables[Id >> arenaid::SlotBits][Id & arenaid::SlotMask];
  }

  static constexpr std::size_t FirstDocumentBlock = std::size_t(64) << 10;
  static constexpr std::size_t FirstPrivateBlock = 512;
  static constexpr std::size_t MaxBlock = std::size_t(4) << 20;

  const void* OwnedBy() const { return Owner; }

  void* Allocate(std::size_t Size, std::size_t Align) {
    std::size_t at = (Used + Align - 1) & ~(Align - 1);
    if (at + Size > Ready)
      at = MakeRoom(Size, Align);
    Used = at + Size;
    return Current + at;
  }
  // Room for Size bytes of text; the most recent of them can be given back with Shrink.
  char* AllocateText(std::size_t Size) { return static_cast<char*>(Allocate(Size, 1)); }
  // Gives back the end of the most recent allocation, which began at Text.
  void Shrink(const char* Text, std::size_t NewSize) {
    if (Text >= Current && Text <= Current + Used)
      Used = static_cast<std::size_t>(Text - Current) + NewSize;
  }
  std::string_view Copy(std::string_view Text);
  // A copy of a name, its size kept before it (see NameAt); none for the empty name. Names
  // met again and again are kept once.
  const char* Name(std::string_view Text);
  static std::string_view NameAt(const char* Name) {
    if (!Name)
      return {};
    std::uint32_t size;
    std::memcpy(&size, Name - sizeof size, sizeof size);
    return {Name, size};
  }

  // An object placed in the arena; its destructor never runs.
  template <class T, class... TArgs> T* New(TArgs&&... Args) {
    return new (Allocate(sizeof(T), alignof(T))) T(std::forward<TArgs>(Args)...);
  }
  // Takes over an object made elsewhere, deleting it when the arena is released.
  template <class T> void Adopt(T* Object) {
    Adopted.push_back({Object, [](void* p) { delete static_cast<T*>(p); }});
  }

  // Frees every block and every adopted object.
  void Release();

private:
  struct TBlock {
    TBlock* Previous;
    std::size_t Size;
    std::size_t Ready; // as the arena's Ready, once the arena went on to another block
    std::size_t Unused;
  };
  // Objects in a block are aligned as the block's memory is.
  static_assert(sizeof(TBlock) % alignof(std::max_align_t) == 0);
  struct TAdopted {
    void* Object;
    void (*Delete)(void*);
  };
  struct TNameSlot {
    const char* Text = nullptr;
    std::size_t Size = 0;
  };
  static constexpr std::size_t NameSlots = 64;

  // Where Size bytes aligned to Align go, in the current block or a new one, with their
  // pages made ready.
  std::size_t MakeRoom(std::size_t Size, std::size_t Align);
  void NewBlock(std::size_t AtLeast);
  // A block an arena released, of Size bytes, with its pages present as far as it was
  // made ready; none when no such block is kept.
  static TBlock* TakeKept(std::size_t Size);
  // Keeps a released block for the arenas to come, or frees it.
  static void KeepOrFree(TBlock* Block);

  const void* const Owner;
  const std::uint32_t FId;
  const std::size_t FirstBlock;
  std::size_t NextBlock;
  TBlock* Last = nullptr;
  char* Current = nullptr;
  std::size_t Used = 0;
  std::size_t Capacity = 0;
  // The bytes of the current block whose pages were made present ahead of their use; the
  // rest of a big block is made ready a stretch at a time, so that a block used only in
  // part does not hold memory it never needs.
  std::size_t Ready = 0;
  std::vector<TAdopted> Adopted;
  TNameSlot Names[NameSlots];
};

// A string of the tree: a value or a prefix. It reads like a std::string_view and is
// assigned from any string; what is assigned is copied into the arena the string was made
// with, which is its node's (and so its document's). The string frees nothing: it lives in
// an arena itself, or in a node that owns the arena it points into.
//
// A string is never copied as a whole: a copy would be a second string over bytes whose
// arena it does not know to keep. Assign its text instead, or take it as a std::string.
class TXmlString {
public:
  explicit TXmlString(TXmlArena& AArena) : ArenaId(AArena.Id()) {}
  TXmlString(const TXmlString&) = delete;
  TXmlString& operator=(const TXmlString& Other) { return *this = Other.view(); }
  // The arena copies Text before the old bytes are let go: Text may be a part of them.
  TXmlString& operator=(std::string_view Text) {
    Adopt(ArenaOf().Copy(Text));
    return *this;
  }
  TXmlString& operator=(const char* Text) { return *this = std::string_view(Text); }
  TXmlString& operator=(const std::string& Text) { return *this = std::string_view(Text); }

  std::string_view view() const { return {Data, Size}; }
  operator std::string_view() const { return view(); }
  operator std::string() const { return str(); }
  std::string str() const { return std::string(Data, Size); }
  std::size_t find(std::string_view Text, std::size_t From = 0) const {
    return view().find(Text, From);
  }
  std::size_t find(char Byte, std::size_t From = 0) const { return view().find(Byte, From); }

  const char* data() const { return Data; }
  std::size_t size() const { return Size; }
  bool empty() const { return Size == 0; }
  const char* begin() const { return Data; }
  const char* end() const { return Data + Size; }
  char front() const { return Data[0]; }
  char back() const { return Data[Size - 1]; }
  char operator[](std::size_t Index) const { return Data[Index]; }

  // Where what is assigned goes.
  TXmlArena& ArenaOf() const { return TXmlArena::WithId(ArenaId); }
  // Takes bytes that live as long as the string's arena does (in it, or in the input its
  // document keeps), without copying them. Raises std::length_error for 4 GB or more.
  void Adopt(std::string_view Text) {
    if (Text.size() > UINT32_MAX)
      throw std::length_error("a text of 4 GB or more");
    Data = Text.empty() ? "" : Text.data();
    Size = static_cast<std::uint32_t>(Text.size());
  }

  friend bool operator==(const TXmlString& A, const TXmlString& B) { return A.view() == B.view(); }
  friend bool operator==(const TXmlString& A, std::string_view B) { return A.view() == B; }
  friend bool operator==(const TXmlString& A, const char* B) { return A.view() == B; }
  friend bool operator==(const TXmlString& A, const std::string& B) { return A.view() == B; }

private:
  const char* Data = "";
  std::uint32_t Size = 0;
  std::uint32_t ArenaId;
};

// Strings and names live in arenas, whose objects are never destroyed.
static_assert(std::is_trivially_destructible_v<TXmlString>);

// A node's name as it reads: the bytes in the node's arena, with what a std::string gives
// its readers.
class TXmlName {
public:
  TXmlName() = default;
  explicit TXmlName(std::string_view AText) : Text(AText) {}

  std::string_view view() const { return Text; }
  operator std::string_view() const { return Text; }
  operator std::string() const { return str(); }
  std::string str() const { return std::string(Text); }
  const char* data() const { return Text.data(); }
  std::size_t size() const { return Text.size(); }
  bool empty() const { return Text.empty(); }

  friend bool operator==(const TXmlName& A, const TXmlName& B) { return A.Text == B.Text; }
  friend bool operator==(const TXmlName& A, std::string_view B) { return A.Text == B; }
  friend bool operator==(const TXmlName& A, const char* B) { return A.Text == B; }
  friend bool operator==(const TXmlName& A, const std::string& B) { return A.Text == B; }
  friend bool operator==(const TXmlName& A, const TXmlString& B) { return A.Text == B.view(); }

private:
  std::string_view Text;
};

template <class T>
concept XmlText = std::same_as<T, TXmlString> || std::same_as<T, TXmlName>;

std::ostream& operator<<(std::ostream& Out, const TXmlString& Text);
std::ostream& operator<<(std::ostream& Out, const TXmlName& Text);

static_assert(std::is_trivially_destructible_v<TXmlName>);

template <XmlText T> std::string operator+(const std::string& A, const T& B) {
  return A + B.str();
}
template <XmlText T> std::string operator+(const T& A, const std::string& B) {
  return A.str() + B;
}
template <XmlText T> std::string operator+(const char* A, const T& B) {
  return A + B.str();
}
template <XmlText T> std::string operator+(const T& A, const char* B) {
  return A.str() + B;
}
template <XmlText T> std::string operator+(char A, const T& B) {
  return A + B.str();
}
template <XmlText T> std::string operator+(const T& A, char B) {
  return A.str() + B;
}
template <XmlText T, XmlText U> std::string operator+(const T& A, const U& B) {
  return A.str() + B.str();
}

} // namespace tagcarry
