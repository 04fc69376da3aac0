#pragma once

#include "image/bitmap.h"
#include "image/bmp_layout.h"

namespace pix {

// Decodes RLE8 or RLE4 pixel data to an Indexed8 bitmap, RLE24 to a Bgr24 one. Pixels the
// runs skip (by delta, end of line or end of bitmap) stay index 0, or black.
// The runs are read from the file in chunks, once to check them and once to decode.
Bitmap decodeBmpRle(const BmpBytes& bytes, const BmpLayout& layout);

} // namespace pix
