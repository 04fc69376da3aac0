#include "image/pixel_turns.h"

#include "image/pixel_turns_ssse3.h"

#include <algorithm>
#include <cstring>

namespace pix {

namespace {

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
    for (int r0 = 0; r0 < width; r0 += kTurnTile) {
        const int r1 = std::min(r0 + kTurnTile, width);
        for (int c0 = 0; c0 < height; c0 += kTurnTile) {
            const int c1 = std::min(c0 + kTurnTile, height);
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
    if (width <= 0)
        return;
    int x = 0;
#if defined(PIX_TURNS_SSSE3)
    if (ssse3Runs())
        x = reverseFives(to, from, width);
#endif
    const std::uint8_t* in = from + 3 * std::ptrdiff_t(width - 1);
    if (x == 0) {
        movePixelExactly(to, in); // the source's last pixel
        x = 1;
    }
    for (; x < width - 1; ++x)
        movePixel(to + 3 * std::ptrdiff_t(x), in - 3 * std::ptrdiff_t(x));
    if (x < width)
        movePixelExactly(to + 3 * std::ptrdiff_t(x), from);
}

void transposeInto(const PixelRows& source, std::uint8_t* target, std::ptrdiff_t targetRowBytes,
                   Transposition turn) {
    const auto pixels =
        turn.rowsReversed
            ? (turn.columnsReversed ? transposeTiles<true, true> : transposeTiles<true, false>)
            : (turn.columnsReversed ? transposeTiles<false, true> : transposeTiles<false, false>);
#if defined(PIX_TURNS_SSSE3)
    if (ssse3Runs()) {
        transposeBlocks(source, target, targetRowBytes, turn);
        // The ragged result rows and columns the blocks leave, pixel by pixel.
        const int blockWidth = source.width & ~3, blockHeight = source.height & ~3;
        PixelRows lastRows = source;
        lastRows.width -= blockWidth;
        if (!turn.columnsReversed)
            lastRows.data += 3 * std::ptrdiff_t(blockWidth);
        pixels(lastRows, target + targetRowBytes * blockWidth, targetRowBytes);
        PixelRows lastColumns = source;
        lastColumns.width = blockWidth;
        lastColumns.height -= blockHeight;
        if (turn.columnsReversed)
            lastColumns.data += 3 * std::ptrdiff_t(source.width - blockWidth);
        if (!turn.rowsReversed)
            lastColumns.data += source.rowBytes * blockHeight;
        pixels(lastColumns, target + 3 * std::ptrdiff_t(blockHeight), targetRowBytes);
        return;
    }
#endif
    pixels(source, target, targetRowBytes);
}

} // namespace pix
