#pragma once

// Where each key of a table stands in the table's own list: an open-addressing index of
// positions, with a short hash beside each so that a probe seldom compares keys. It holds no
// keys and allocates nothing per key; the table keeps its keys and entries in one list.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tagcarry {

// A hash of a key's bytes, eight at a time.
std::uint32_t HashKey(std::string_view Key);

class TKeyIndex {
public:
  static constexpr std::uint32_t None = UINT32_MAX;

  // The position of the key whose hash is Hash and for which Matches(position) holds, or
  // None.
  template <class TMatches> std::uint32_t Find(std::uint32_t Hash, TMatches&& Matches) const {
    if (Slots.empty())
      return None;
    for (std::size_t at = Hash & Mask;; at = (at + 1) & Mask) {
      const TSlot slot = Slots[at];
      if (slot.Position == Empty)
        return None;
      if (slot.Hash == Hash && Matches(slot.Position))
        return slot.Position;
    }
  }
  // Room for Keys keys without growing.
  void Reserve(std::size_t Keys);
  // Notes a key that Find did not find at Position.
  void Insert(std::uint32_t Hash, std::uint32_t Position);
  // Forgets every key. An index left large by an earlier big table is let go, so that a run
  // of small tables after it does not pay for clearing it every time.
  void Clear();

private:
  static constexpr std::uint32_t Empty = UINT32_MAX;
  struct TSlot {
    std::uint32_t Hash;
    std::uint32_t Position = Empty;
  };

  static constexpr std::size_t FirstSize = 64;

  // Places every key anew among Size slots, a power of two.
  void Resize(std::size_t Size);
  void Place(TSlot Slot);

  std::vector<TSlot> Slots; // a power of two of them, at most half in use
  std::size_t Mask = 0;
  std::size_t Count = 0;
};

} // namespace tagcarry
