#pragma once

#include "image/bitmap.h"
#include "image/bmp_layout.h"

#include <cstdint>
#include <span>

namespace pix {

// Decodes RLE8 or RLE4 pixel data to an Indexed8 bitmap, RLE24 to a Bgr24 one. Pixels the
// runs skip (by delta, end of line or end of bitmap) stay index 0, or black.
Bitmap decodeBmpRle(std::span<const std::uint8_t> bytes, const BmpLayout& layout);

} // namespace pix
