#pragma once

#include "image/bitmap.h"

namespace pix {

// The grey index of one pixel: (114 x blue + 587 x green + 299 x red) / 1000, truncated.
inline std::uint8_t greyIndex(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return std::uint8_t((114 * blue + 587 * green + 299 * red) / 1000);
}

// An 8-bit image with greyPalette() holding greyIndex of every pixel of a 24-bit image.
Bitmap greyImage(const Bitmap& bgr24);

} // namespace pix
