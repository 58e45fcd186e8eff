#pragma once

namespace hb {

// Asks the kernel to run the calling thread soon after it wakes, ahead of
// other programs' busy threads: a short time slice (Linux 6.12 and later),
// which changes when the thread runs, not its share of the CPU. A character
// from the track is read on one thread and handed on to another; on a laptop
// busy with something else each of them could otherwise wait a whole slice of
// another program's before it runs. False where the kernel refuses (nothing
// changes then; an older kernel takes it and goes on as before).
bool askQuickWakeups();

} // namespace hb
