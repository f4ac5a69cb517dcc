#pragma once

namespace tagcarry {

// Keeps memory that one file pair freed for the next one instead of handing it back to the
// system: on a whole mod tree the same few hundred MB are needed again for every pair, and
// fresh pages are slow to touch. Called once at start-up by the programs, not the library.
void KeepFreedMemoryForReuse();

} // namespace tagcarry
