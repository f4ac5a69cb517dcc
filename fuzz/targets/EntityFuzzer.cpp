// The escaping pair on arbitrary text.

#include "FuzzerMain.h"

using namespace tagcarry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  return RunCheck(CheckEntityPair, Data, Size);
}
