#include "effects/rotate_mirror.h"

#include "effects/working_image.h"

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

// Result pixel (r, c) of an H x W result taken from source row sourceRow(c), column
// sourceColumn(r): the transpose shared by both quarter turns, walked tile by tile.
template <bool Clockwise> Bitmap quarterTurn(const Bitmap& image) {
    requireWorkingImage(image);
    const int width = image.width(), height = image.height();
    Bitmap result = Bitmap::uninitialized(height, width, PixelFormat::Bgr24);
    const std::ptrdiff_t step =
        Clockwise ? -std::ptrdiff_t(image.rowBytes()) : std::ptrdiff_t(image.rowBytes());
    for (int r0 = 0; r0 < width; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, width);
        for (int c0 = 0; c0 < height; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, height);
            for (int r = r0; r < r1; ++r) {
                const int column = Clockwise ? r : width - 1 - r;
                const std::uint8_t* in = image.data() + 3 * std::size_t(column);
                // An offset, not a pointer, walks the column: it may step past the picture
                // after the last pixel.
                std::ptrdiff_t at = std::ptrdiff_t(Clockwise ? height - 1 - c0 : c0) *
                                    std::ptrdiff_t(image.rowBytes());
                std::uint8_t* out = result.row(r) + 3 * std::size_t(c0);
                // The tile's last pixel may move four bytes when another tile follows it.
                const int wide = column + 1 < width ? (c1 < height ? c1 : c1 - 1) : c0;
                int c = c0;
                for (; c < wide; ++c, out += 3, at += step)
                    movePixel(out, in + at);
                for (; c < c1; ++c, out += 3, at += step)
                    movePixelExactly(out, in + at);
            }
        }
    }
    return result;
}

} // namespace

Bitmap rotate90(const Bitmap& image) {
    return quarterTurn<true>(image);
}

Bitmap rotate270(const Bitmap& image) {
    return quarterTurn<false>(image);
}

Bitmap rotate180(const Bitmap& image) {
    requireWorkingImage(image);
    Bitmap result = Bitmap::uninitialized(image.width(), image.height(), PixelFormat::Bgr24);
    for (int r = 0; r < image.height(); ++r)
        reverseRow(result.row(r), image.row(image.height() - 1 - r), image.width());
    return result;
}

Bitmap mirrorLeftRight(const Bitmap& image) {
    requireWorkingImage(image);
    Bitmap result = Bitmap::uninitialized(image.width(), image.height(), PixelFormat::Bgr24);
    for (int r = 0; r < image.height(); ++r)
        reverseRow(result.row(r), image.row(r), image.width());
    return result;
}

Bitmap mirrorTopBottom(const Bitmap& image) {
    requireWorkingImage(image);
    Bitmap result = Bitmap::uninitialized(image.width(), image.height(), PixelFormat::Bgr24);
    for (int r = 0; r < image.height(); ++r)
        std::memcpy(result.row(r), image.row(image.height() - 1 - r), image.rowBytes());
    return result;
}

} // namespace pix
