#pragma once

namespace pix {

// Threads one decode may keep busy, its own included: the cores this process may use, unless
// a program that decodes several files at once shares them out with setDecodeThreads.
int decodeThreads();
// threads > 0 sets the share; 0 goes back to the usable cores.
void setDecodeThreads(int threads);

} // namespace pix
