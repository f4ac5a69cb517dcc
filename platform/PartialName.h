#pragma once

// The name a result file goes by in its folder while it is not complete. Derived from the
// file's name, so that the next write to it finds and removes a leftover of one that was cut
// off; of fixed length, so that a long name cannot make it too long.

#include <string>

namespace tagcarry {

std::string PartialNameOf(const std::string& Name);
// The same, of one process alone (Owner its id): for when another run is writing the file at
// the same time.
std::string PartialNameOf(const std::string& Name, unsigned Owner);

} // namespace tagcarry
