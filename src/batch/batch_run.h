#pragma once

#include "batch/batch_options.h"

namespace pix::batch {

// Reads the input, applies the effects in order, scales and writes the output. Throws
// pix::Error on any failure; the output file is then left as it was.
void runBatch(const BatchOptions& options);

// Applies the options' effects in order; a failure names the effect.
void applyEffects(const BatchOptions& options, WorkingPicture& picture);

} // namespace pix::batch
