#pragma once

#include "batch/batch_options.h"

#include <string>

namespace pix::batch {

// Reads the input, applies the effects in order, scales and writes the output. Throws
// pix::Error on any failure; the output file is then left as it was. A JPEG input with damaged
// data is converted as far as it could be decoded and the warning for it returned (empty when
// whole), or, under --strict, refused.
std::string runBatch(const BatchOptions& options);

// The warning for an input decoded in spite of damage (what was wrong, empty when whole);
// under --strict the damage throws pix::Error instead.
std::string damageWarning(const BatchOptions& options, const std::string& damage);

// Marks what a JPEG save is to keep of the input's metadata: any effect makes new pixels.
void keepMetadataAsAsked(const BatchOptions& options, JpegMetadata& metadata);

// Applies the options' effects in order; a failure names the effect.
void applyEffects(const BatchOptions& options, WorkingPicture& picture);

} // namespace pix::batch
