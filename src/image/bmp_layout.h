#pragma once

#include "image/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pix {

// Compression codes of the BMP information header that we decode.
enum class BmpCompression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    AlphaBitFields = 6,
};

// Where each colour component sits in a 16- or 32-bit pixel; never zero.
struct BmpMasks {
    std::uint32_t red = 0, green = 0, blue = 0;
};

// What a BMP file's headers say, already checked: the picture size is one a Bitmap may have,
// the bit count fits the compression, and the pixel data starts inside the file after the
// headers.
struct BmpLayout {
    int width = 0;
    int height = 0; // number of rows, always positive
    bool topDown = false;
    int bitCount = 0;
    BmpCompression compression = BmpCompression::Rgb;
    BmpMasks masks;  // 16 and 32 bits
    Palette palette; // 1, 4 and 8 bits; entries the file does not hold are black
    std::size_t pixelOffset = 0;

    // Bitmap row of the file's row r (0 = first stored), and the other way round.
    int bitmapRow(std::int64_t r) const { return int(topDown ? r : height - 1 - r); }
};

// Reads the file header, the information header (OS/2 core, 40, 52, 56, V4 or V5), the bit
// masks and the colour table. Throws pix::Error with the reason when the file is not a BMP we
// can decode.
BmpLayout readBmpLayout(std::span<const std::uint8_t> bytes);

} // namespace pix
