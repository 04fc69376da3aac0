#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pix {

// A Bgr24 bitmap as an 8-bit RGB PNG. An RGB ICC profile goes in as the iCCP chunk, byte for
// byte, so other programs read the pixels in the picture's own colours; a profile libpng finds
// unfit for RGB pixels (CMYK, grey, damaged) is left out. Throws pix::Error when the bitmap is
// not 24-bit or libpng fails, std::bad_alloc when the output cannot grow.
std::vector<std::uint8_t> encodePng(const Bitmap& bgr24,
                                    std::span<const std::uint8_t> iccProfile = {});

} // namespace pix
