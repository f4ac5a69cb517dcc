#pragma once

// One measured load and save of a library, run in a child process of its own so that
// every buffer it allocates is fresh memory whose first touch is paid inside the timing.

#include "Peer.h"

#include <cstdint>
#include <string>

namespace tagcarry {

struct TSample {
  bool Ok = false;
  std::string Error;
  double LoadSeconds = 0;
  double SaveSeconds = 0;
  // CPU time of the same steps (user and system, page faults included): less disturbed by
  // other programs on a busy machine than wall time.
  double LoadCpuSeconds = 0;
  double SaveCpuSeconds = 0;
  // Resident memory above the level before loading: the highest while loading (input copy
  // included), what stays held once loaded, and the highest while saving.
  std::int64_t LoadPeakBytes = 0;
  std::int64_t HeldBytes = 0;
  std::int64_t SavePeakBytes = 0;
  std::int64_t OutputBytes = 0;
};

TSample MeasureOnce(TXmlPeer& Peer, const std::string& Input);

} // namespace tagcarry
