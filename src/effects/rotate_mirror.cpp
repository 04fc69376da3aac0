#include "effects/rotate_mirror.h"

#include "effects/working_image.h"

#include <algorithm>
#include <cstring>

namespace pix {

namespace {

// Square tiles small enough that a tile's source and result rows stay in the cache.
constexpr int kTile = 64;

void copyPixel(std::uint8_t* to, const std::uint8_t* from) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

void reverseRow(std::uint8_t* to, const std::uint8_t* from, int width) {
    const std::uint8_t* in = from + 3 * std::size_t(width);
    for (int x = 0; x < width; ++x, to += 3) {
        in -= 3;
        copyPixel(to, in);
    }
}

// Result pixel (r, c) of an H x W result taken from source row sourceRow(c), column
// sourceColumn(r): the transpose shared by both quarter turns, walked tile by tile.
template <bool Clockwise> Bitmap quarterTurn(const Bitmap& image) {
    requireWorkingImage(image);
    const int width = image.width(), height = image.height();
    Bitmap result = Bitmap::uninitialized(height, width, PixelFormat::Bgr24);
    for (int r0 = 0; r0 < width; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, width);
        for (int c0 = 0; c0 < height; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, height);
            for (int r = r0; r < r1; ++r) {
                const int column = Clockwise ? r : width - 1 - r;
                std::uint8_t* out = result.row(r) + 3 * std::size_t(c0);
                for (int c = c0; c < c1; ++c, out += 3) {
                    const int row = Clockwise ? height - 1 - c : c;
                    copyPixel(out, image.row(row) + 3 * std::size_t(column));
                }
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
