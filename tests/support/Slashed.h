#pragma once

// Text with the system's path delimiter ("\" on Windows) turned into "/": paths the program
// reports, made comparable with expected paths written with "/".

#include "platform/PathDelimiter.h"

#include <algorithm>
#include <string>

namespace tagcarry {

inline std::string Slashed(std::string Text) {
  if constexpr (PathDelimiter != '/')
    std::replace(Text.begin(), Text.end(), PathDelimiter, '/');
  return Text;
}

} // namespace tagcarry
