#pragma once

#include "image/bitmap.h"

namespace pix {

// Cuts the picture into blockSize x blockSize blocks from the top-left corner (narrower or
// lower at the right and bottom edges) and paints each block in its average colour, each
// component's sum divided by the block's pixel count, truncated. Throws pix::Error unless
// blockSize is 1..255.
void mosaic(Bitmap& image, int blockSize);

} // namespace pix
