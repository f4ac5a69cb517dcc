#pragma once

// A small seeded generator (SplitMix64): the same seed gives the same bytes on every
// machine and compiler, which the standard library's distributions do not promise.

#include <cstdint>

namespace tagcarry {

class TRandom {
public:
  explicit TRandom(std::uint64_t Seed) : State(Seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [0, Bound); Bound > 0.
  std::uint64_t Below(std::uint64_t Bound) { return Next() % Bound; }
  // A whole number in [Low, High].
  std::int64_t Between(std::int64_t Low, std::int64_t High) {
    return Low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(High - Low + 1)));
  }
  // A real number in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  bool Chance(double Probability) { return Unit() < Probability; }

private:
  std::uint64_t State;
};

// Derives an independent seed from a seed and a number (a file index, a record index).
inline std::uint64_t MixSeed(std::uint64_t Seed, std::uint64_t Salt) {
  TRandom r(Seed ^ (Salt * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull));
  r.Next();
  return r.Next();
}

} // namespace tagcarry
