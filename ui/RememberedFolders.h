#pragma once

// The three folders the window remembers from one start to the next, kept in the user's
// settings (on Linux ~/.config/tagcarry/tagcarry.conf).

#include "carryover/run/RunCommand.h"

namespace tagcarry {

// Keeps the folders for the next start; an empty one is kept as nothing remembered.
void RememberFolders(const TRunFolders& Folders);

// Defaults with each folder replaced by the remembered one, when one is remembered and it
// is still a folder: a box never opens on a folder that has gone meanwhile.
TRunFolders RememberedOr(const TRunFolders& Defaults);

} // namespace tagcarry
