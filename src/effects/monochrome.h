#pragma once

#include "image/bitmap.h"

namespace pix {

// Every pixel becomes grey (30 x red + 59 x green + 11 x blue) / 100, truncated.
void makeMonochrome24(Bitmap& image);

// An 8-bit image of the same size with the 256-grey palette, each pixel
// (114 x blue + 587 x green + 299 x red) / 1000, truncated. The source is only read.
Bitmap makeMonochrome256(const Bitmap& image);

} // namespace pix
