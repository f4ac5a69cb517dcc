#pragma once

// Counts how deep element readers are nested on this thread. It stops stack overflow from
// hostile input: without it, every level of nesting costs stack, and a file of a hundred
// thousand start tags would crash the program instead of failing its load.

#include "xml/XmlDocument.h"

#include <string>

namespace tagcarry {

class TDepthGuard {
public:
  TDepthGuard() {
    if (Depth >= MaxElementDepth)
      throw TXmlInvalid("Invalid XML Element: Elements nested deeper than " +
                        std::to_string(MaxElementDepth) + " levels");
    ++Depth;
  }
  ~TDepthGuard() { --Depth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
  static inline thread_local int Depth = 0;
};

} // namespace tagcarry
