#pragma once

namespace tagcarry {

// Drops the keyboard and mouse input (and the frame's close requests) that waited while a long
// command kept the event loop from running, so that it is not replayed once the command is over;
// everything else that waited (painting, timers) is handled.
void DiscardQueuedInput();

} // namespace tagcarry
