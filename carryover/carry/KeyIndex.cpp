/*
 * Hashes keys and keeps a linearly probed table of hash and position pairs. At most half the slots
 * are filled, so a probe always reaches an empty one and ends. Single keys are never removed, only
 * all at once, which keeps probe chains unbroken.
 */
#include "carryover/carry/KeyIndex.h"

#include <algorithm>
#include <cstring>

namespace tagcarry {

namespace {

std::uint64_t Load8(const char* At) {
  std::uint64_t word;
  std::memcpy(&word, At, sizeof word);
  return word;
}

// Spreads every bit of Word over the whole result.
std::uint64_t Mix(std::uint64_t Word) {
  Word ^= Word >> 32;
  Word *= 0xD6E8FEB86659FD93ull;
  Word ^= Word >> 32;
  return Word;
}

} // namespace

std::uint32_t HashKey(std::string_view Key) {
  const char* p = Key.data();
  std::size_t left = Key.size();
  // The length goes into the seed because "a" and "aa" yield the same three sampled bytes below.
  std::uint64_t hash = 0x9E3779B97F4A7C15ull * (Key.size() + 1);
  for (; left >= 8; p += 8, left -= 8)
    hash = Mix(hash ^ Load8(p));
  if (left >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, p, 4);
    // The two reads may overlap: five bytes left give bytes 0 to 3 and 1 to 4, so each counts and
    // none past the end is read.
    std::memcpy(&tail, p + left - 4, 4);
    hash = Mix(hash ^ (std::uint64_t(head) << 32 | tail));
  } else if (left > 0) {
    const auto byte = [&](std::size_t At) { return static_cast<unsigned char>(p[At]); };
    hash = Mix(hash ^ (std::uint64_t(byte(0)) << 16 | std::uint64_t(byte(left / 2)) << 8 |
                       byte(left - 1)));
  }
  return static_cast<std::uint32_t>(hash);
}

void TKeyIndex::Insert(std::uint32_t Hash, std::uint32_t Position) {
  // With 64 slots the 33rd key doubles the table, as 33 * 2 exceeds 64.
  if ((Count + 1) * 2 > Slots.size())
    Resize(Slots.empty() ? FirstSize : Slots.size() * 2);
  Place({Hash, Position});
  ++Count;
}

void TKeyIndex::Reserve(std::size_t Keys) {
  std::size_t size = Slots.empty() ? FirstSize : Slots.size();
  while (Keys * 2 > size)
    size *= 2;
  if (size > Slots.size())
    Resize(size);
}

void TKeyIndex::Clear() {
  // After 10 keys the limit is 1104, so 2048 slots are released but 1024 are only wiped.
  if (Slots.size() > 8 * Count + 1024) {
    Slots = {};
    Mask = 0;
  } else {
    std::fill(Slots.begin(), Slots.end(), TSlot{});
  }
  Count = 0;
}

void TKeyIndex::Resize(std::size_t Size) {
  std::vector<TSlot> old = std::move(Slots);
  Slots.assign(Size, TSlot{});
  Mask = Slots.size() - 1;
  // The stored hash is enough to place a slot again, so the keys themselves are not needed.
  for (const TSlot slot : old)
    if (slot.Position != Empty)
      Place(slot);
}

void TKeyIndex::Place(TSlot Slot) {
  std::size_t at = Slot.Hash & Mask;
  while (Slots[at].Position != Empty)
    at = (at + 1) & Mask;
  Slots[at] = Slot;
}

} // namespace tagcarry
