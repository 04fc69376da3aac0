#pragma once

#include "image/bitmap.h"
#include "image/bmp_layout.h"

#include <cstdint>
#include <span>

namespace pix {

// Decodes the JPEG or PNG stream that a BMP holds as its pixel data to a Bgr24 bitmap, after
// checking that the stream's picture has the size the BMP header gives.
Bitmap decodeBmpEmbedded(std::span<const std::uint8_t> bytes, const BmpLayout& layout);

} // namespace pix
