// A new and an old file through load, table, merge and save.

#include "FuzzerMain.h"

using namespace tagcarry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  return RunCheck(CheckFilePair, Data, Size);
}
