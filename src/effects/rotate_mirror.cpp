/*
 * Builds turned and mirrored copies in new bitmaps. Quarter turns share one transposition and
 * differ in which source axis is read backwards; the half turn and the mirrors keep the size and
 * fill the result row by row.
 */
#include "effects/rotate_mirror.h"

#include "effects/working_image.h"
#include "image/pixel_turns.h"

#include <cstring>

namespace pix {

namespace {

Bitmap quarterTurn(const Bitmap& image, Transposition turn) {
    requireWorkingImage(image);
    // Width and height swap, and the memory starts unset, so the transposition has to write every
    // pixel.
    Bitmap result = Bitmap::uninitialized(image.height(), image.width(), PixelFormat::Bgr24);
    transposeInto(pixelRows(image), result.data(), std::ptrdiff_t(result.rowBytes()), turn);
    return result;
}

} // namespace

Bitmap rotate90(const Bitmap& image) {
    // Result column 0 comes from the bottom source row: with height 2, pixel (0, 0) is source (1,
    // 0).
    return quarterTurn(image, {.rowsReversed = true});
}

Bitmap rotate270(const Bitmap& image) {
    return quarterTurn(image, {.columnsReversed = true});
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
    // Column order stays, so whole rows can be copied as bytes.
    for (int r = 0; r < image.height(); ++r)
        std::memcpy(result.row(r), image.row(image.height() - 1 - r), image.rowBytes());
    return result;
}

} // namespace pix
