#pragma once

#include "image/bitmap.h"

#include <cstddef>
#include <cstdint>

namespace pix {

// A block of 24-bit pixels to read: width x height of them, rows rowBytes apart.
struct PixelRows {
    const std::uint8_t* data = nullptr;
    std::ptrdiff_t rowBytes = 0;
    int width = 0, height = 0;
};

inline PixelRows pixelRows(const Bitmap& image) {
    return {image.data(), std::ptrdiff_t(image.rowBytes()), image.width(), image.height()};
}

// Row of width pixels with their order reversed; the two rows must not overlap.
void reverseRow(std::uint8_t* to, const std::uint8_t* from, int width);

// Which way a transposition walks the source: result pixel (r, c) comes from source row c (or
// height - 1 - c when rowsReversed) and column r (or width - 1 - r when columnsReversed).
struct Transposition {
    bool rowsReversed = false;
    bool columnsReversed = false;
};

// Fills a block source.height pixels wide and source.width high at target, rows targetRowBytes
// apart, with source transposed as turn says, tile by tile so both sides stay in the cache.
// Writes no byte outside that block.
void transposeInto(const PixelRows& source, std::uint8_t* target, std::ptrdiff_t targetRowBytes,
                   Transposition turn);

} // namespace pix
