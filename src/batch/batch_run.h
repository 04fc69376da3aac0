#pragma once

#include "batch/batch_options.h"

namespace pix::batch {

// Reads the input, applies the effects in order, scales and writes the output. Throws
// pix::Error on any failure; the output file is then left as it was.
void runBatch(const BatchOptions& options);

} // namespace pix::batch
