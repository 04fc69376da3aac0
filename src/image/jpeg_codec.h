#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pix {

// Decodes a JPEG file's bytes straight to Bgr24: baseline, progressive, greyscale, CMYK/YCCK,
// restart markers. Corrupt or truncated data throws pix::Error with the reason in Japanese.
Bitmap decodeJpeg(std::span<const std::uint8_t> bytes);

// A Bgr24 bitmap as a colour JPEG: YCbCr, 4:2:0, non-progressive, quality 1 to 100.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bgr24, int quality);

} // namespace pix
