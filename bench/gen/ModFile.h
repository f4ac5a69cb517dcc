#pragma once

// Writes one mod text file in two versions at once, the new one and the old (translated)
// one, from the same seed: records of a key element and several language elements, nested
// groups, comments, attributes, CR LF line ends and tab indentation.

#include "Sink.h"

#include <cstdint>

namespace tagcarry {

struct TModOptions {
  std::uint64_t Seed = 1;
  // Exact number of records of the new version, or (when negative) stop once the new
  // version has reached TargetBytes.
  std::int64_t Records = -1;
  std::int64_t TargetBytes = 64 * 1024;
  // Share of the new version's records whose Russian text differs from the old version's
  // (the texts that a carry-over replaces).
  double Changed = 0.3;
  // Share of the new version's records that the old version lacks.
  double Added = 0.03;
  // Share of the old version's records that the new version lacks.
  double Dropped = 0.02;
};

struct TModCounts {
  std::int64_t NewRecords = 0;
  std::int64_t OldRecords = 0;
  std::int64_t ChangedRecords = 0; // records of both versions whose Russian texts differ
};

// Writes the new version to New and the old one to Old (either may count only).
TModCounts WriteModPair(const TModOptions& Options, TSink& New, TSink& Old);

} // namespace tagcarry
