#pragma once

// The run choices the window remembers from one start to the next, kept beside its folders
// in the program's settings.

#include "carryover/run/WindowRun.h"

namespace tagcarry {

// Keeps the choices for the next start.
void RememberChoices(const TWindowChoices& Choices);

// The choices kept at an earlier start; each one never kept is the plain run's, and so is an
// empty language.
TWindowChoices RememberedChoices();

} // namespace tagcarry
