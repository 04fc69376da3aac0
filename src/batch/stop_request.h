#pragma once

#include "base/error.h"

namespace pix::batch {

// A file abandoned because the user asked the tool to stop; its output was not written.
class Stopped : public Error {
  public:
    using Error::Error;
};

// From now on SIGINT and SIGTERM ask the running files to stop instead of ending the process,
// so no output is left half written and no temporary file is left behind.
void catchStopSignals();

bool stopRequested();

// Throws Stopped once a stop has been asked for: runs call it between strips and between
// effects.
void throwIfStopped();

} // namespace pix::batch
