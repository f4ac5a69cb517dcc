#pragma once

// The toolkit-neutral half of TDisabledWindows: what it holds and how long. Each window
// toolkit names its handle and defines the constructor and destructor for it.

#include <vector>

namespace tagcarry {

// Disables every enabled, visible top-level window of the calling thread for its lifetime,
// so that a dialog shown meanwhile is modal to the whole application, and enables them
// again when it ends (also when a failure passes through). THandle refers to one window and
// tells whether it is still there.
template <class THandle> class TDisabledWindowSet {
public:
  TDisabledWindowSet();
  ~TDisabledWindowSet();
  TDisabledWindowSet(const TDisabledWindowSet&) = delete;
  TDisabledWindowSet& operator=(const TDisabledWindowSet&) = delete;

private:
  std::vector<THandle> Windows;
};

} // namespace tagcarry
