#pragma once

#include "image/bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace pix {

// Decodes a JPEG file's bytes straight to Bgr24: baseline, progressive, greyscale, CMYK/YCCK,
// restart markers. Corrupt or truncated data throws pix::Error with the reason in Japanese.
Bitmap decodeJpeg(std::span<const std::uint8_t> bytes);

// A picture decoded smaller than it is, and the file's own size.
struct ReducedJpeg {
    Bitmap bitmap;
    int width = 0, height = 0;
};

// Decodes at the smallest scale libjpeg offers (1/8, 1/4, 1/2 or whole) whose longer side is
// still at least side pixels; a 24-megapixel file costs an eighth of its rows and columns.
// Throws pix::Error as decodeJpeg does.
ReducedJpeg decodeJpegReduced(std::span<const std::uint8_t> bytes, int side);

// A Bgr24 bitmap as a colour JPEG: YCbCr, 4:2:0, non-progressive, quality 1 to 100.
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bgr24, int quality);

} // namespace pix
