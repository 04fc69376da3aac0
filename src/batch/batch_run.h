#pragma once

#include "batch/batch_options.h"

namespace pix::batch {

// Reads the input, applies the effects in order, scales and writes the output. Throws
// pix::Error on any failure; the output file is then left as it was.
void runBatch(const BatchOptions& options);

// Marks what a JPEG save is to keep of the input's metadata: any effect makes new pixels.
void keepMetadataAsAsked(const BatchOptions& options, JpegMetadata& metadata);

// Applies the options' effects in order; a failure names the effect.
void applyEffects(const BatchOptions& options, WorkingPicture& picture);

} // namespace pix::batch
