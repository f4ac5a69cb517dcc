#pragma once

// Runs one fuzz check on one input and stops the fuzzer, with the broken property on
// standard error, when the input breaks it.

#include "FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace tagcarry {

using TFuzzCheck = std::optional<std::string> (*)(std::string_view Data);

inline int RunCheck(TFuzzCheck Check, const std::uint8_t* Data, std::size_t Size) {
  std::optional<std::string> broken;
  try {
    broken = Check(std::string_view(reinterpret_cast<const char*>(Data), Size));
  } catch (const std::exception& failure) {
    broken = std::string("a failure that is not the library's own: ") + failure.what();
  } catch (...) {
    broken = "something that is not an exception was raised";
  }
  if (broken) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}

} // namespace tagcarry
