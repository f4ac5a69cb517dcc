// Arbitrary bytes loaded as a document; what loaded must save and load again.

#include "FuzzerMain.h"

using namespace tagcarry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  return RunCheck(CheckDocumentRoundTrip, Data, Size);
}
