#pragma once

#include "image/bitmap.h"
#include "image/bmp_bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace pix {

// How the pixel data is stored. The file's codes mean different things in Windows and OS/2
// headers (4 is JPEG in one, 24-bit runs in the other), so these are not the codes.
enum class BmpCompression {
    Rgb,
    Rle8,
    Rle4,
    Rle24,
    BitFields,
    AlphaBitFields,
    Jpeg, // the pixel data is a JPEG stream
    Png,  // the pixel data is a PNG stream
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
    int bitCount = 0; // as the header says; not used by JPEG and PNG data
    BmpCompression compression = BmpCompression::Rgb;
    BmpMasks masks;  // 16 and 32 bits
    Palette palette; // 1, 2, 4 and 8 bits; entries the file does not hold are black
    std::uint64_t pixelOffset = 0;

    // Bitmap row of the file's row r (0 = first stored), and the other way round.
    int bitmapRow(std::int64_t r) const { return int(topDown ? r : height - 1 - r); }
};

// Reads the file header, the information header (OS/2 core, OS/2 2.x of 16 to 64 bytes, 40,
// 52, 56, V4 or V5), the bit masks and the colour table, all within the file's first
// kBmpHeadBytes. Throws pix::Error with the reason when the file is not a BMP we can decode.
BmpLayout readBmpLayout(const BmpBytes& file);
BmpLayout readBmpLayout(std::span<const std::uint8_t> bytes);

// Enough for the longest headers, masks and colour table.
inline constexpr std::size_t kBmpHeadBytes = 2048;

} // namespace pix
