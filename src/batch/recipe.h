#pragma once

#include "batch/batch_options.h"

#include <string>

namespace pix::batch {

// Everything that decides what an output holds besides its input, as one text: the effects
// with their arguments in order, the percent, the quality, the kind, the metadata kept and the
// tool's version, e.g. "effect invert; effect mosaic:8; percent 50,50; quality 90; kind jpeg;
// metadata all; version 1.4.0". The same text and the same input make the same output.
std::string recipeText(const BatchOptions& options);

} // namespace pix::batch
