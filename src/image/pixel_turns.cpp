#include "image/pixel_turns.h"

#include <algorithm>
#include <cstring>

namespace pix {

namespace {

// Square tiles small enough that a tile's source and result rows stay in the cache.
constexpr int kTile = 64;

// Pixels are moved four bytes at a time where both sides allow it: the extra byte written is
// overwritten by the next pixel, so only a row's last pixel, and a source pixel at the end of
// its row, move three.
void movePixel(std::uint8_t* to, const std::uint8_t* from) {
    std::memcpy(to, from, 4);
}
void movePixelExactly(std::uint8_t* to, const std::uint8_t* from) {
    std::memcpy(to, from, 3);
}

template <bool RowsReversed, bool ColumnsReversed>
void transposeTiles(const PixelRows& source, std::uint8_t* target, std::ptrdiff_t targetRowBytes) {
    const int width = source.width, height = source.height;
    const std::ptrdiff_t step = RowsReversed ? -source.rowBytes : source.rowBytes;
    for (int r0 = 0; r0 < width; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, width);
        for (int c0 = 0; c0 < height; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, height);
            for (int r = r0; r < r1; ++r) {
                const int column = ColumnsReversed ? width - 1 - r : r;
                const std::uint8_t* in = source.data + 3 * std::size_t(column);
                // An offset, not a pointer, walks the column: it may step past the block
                // after the last pixel.
                std::ptrdiff_t at =
                    std::ptrdiff_t(RowsReversed ? height - 1 - c0 : c0) * source.rowBytes;
                std::uint8_t* out = target + targetRowBytes * r + 3 * std::ptrdiff_t(c0);
                // The tile's last pixel may move four bytes when another tile follows it in
                // the same block.
                const int wide = column + 1 < width ? (c1 < height ? c1 : c1 - 1) : c0;
                int c = c0;
                for (; c < wide; ++c, out += 3, at += step)
                    movePixel(out, in + at);
                for (; c < c1; ++c, out += 3, at += step)
                    movePixelExactly(out, in + at);
            }
        }
    }
}

} // namespace

void reverseRow(std::uint8_t* to, const std::uint8_t* from, int width) {
    if (width == 0)
        return;
    const std::uint8_t* in = from + 3 * std::size_t(width - 1);
    movePixelExactly(to, in); // the source's last pixel
    for (int x = 1; x < width - 1; ++x)
        movePixel(to + 3 * std::size_t(x), in - 3 * std::size_t(x));
    if (width > 1)
        movePixelExactly(to + 3 * std::size_t(width - 1), from);
}

void transposeInto(const PixelRows& source, std::uint8_t* target, std::ptrdiff_t targetRowBytes,
                   Transposition turn) {
    using Tiles = void (*)(const PixelRows&, std::uint8_t*, std::ptrdiff_t);
    const Tiles tiles =
        turn.rowsReversed
            ? (turn.columnsReversed ? transposeTiles<true, true> : transposeTiles<true, false>)
            : (turn.columnsReversed ? transposeTiles<false, true> : transposeTiles<false, false>);
    tiles(source, target, targetRowBytes);
}

} // namespace pix
