/*
 * Turns stored rows into an upright 24-bit picture, either from a whole bitmap or strip by strip
 * while a JPEG is being decoded. Both ways go through placeStoredRows, which needs only a strip's
 * position and the full stored height to find its destination, so strips do not depend on one
 * another.
 */
#include "image/orientation.h"

#include "image/jpeg_codec.h"

#include <algorithm>
#include <cstring>

namespace pix {

namespace {

// Rows decoded before they are moved: a tile of the transposition, and a multiple of the
// decoder's own row groups.
constexpr int kStripRows = 64;

} // namespace

void placeStoredRows(const PixelRows& rows, int firstRow, int storedHeight, int orientation,
                     Bitmap& upright) {
    const std::ptrdiff_t stride = std::ptrdiff_t(upright.rowBytes());
    // The upright column the strip's first or last stored row lands in when sides swap.
    const int nearColumn = firstRow;
    // Counts from the far edge: with 100 stored rows, the strip of 36 from row 64 starts at column
    // 0, and the strip of 64 from row 0 at column 36.
    const int farColumn = storedHeight - firstRow - rows.height;
    // Runs no rows when sides swap, since a stored row then becomes a column and the switch below
    // places the strip as a block.
    for (int i = 0; i < (orientationSwapsSides(orientation) ? 0 : rows.height); ++i) {
        const std::uint8_t* from = rows.data + rows.rowBytes * i;
        const int y = firstRow + i;
        switch (orientation) {
        case 2:
            reverseRow(upright.row(y), from, rows.width);
            break;
        case 3:
            reverseRow(upright.row(storedHeight - 1 - y), from, rows.width);
            break;
        case 4:
            // Copies a full upright row, so the source row must hold at least upright.rowBytes()
            // bytes.
            std::memcpy(upright.row(storedHeight - 1 - y), from, upright.rowBytes());
            break;
        default:
            std::memcpy(upright.row(y), from, upright.rowBytes());
            break;
        }
    }
    switch (orientation) {
    case 5:
        // The factor 3 is the bytes per pixel of Bgr24, turning a column into a byte offset in the
        // top row.
        transposeInto(rows, upright.data() + 3 * std::ptrdiff_t(nearColumn), stride, {});
        break;
    case 6:
        transposeInto(rows, upright.data() + 3 * std::ptrdiff_t(farColumn), stride,
                      {.rowsReversed = true});
        break;
    case 7:
        transposeInto(rows, upright.data() + 3 * std::ptrdiff_t(farColumn), stride,
                      {.rowsReversed = true, .columnsReversed = true});
        break;
    case 8:
        transposeInto(rows, upright.data() + 3 * std::ptrdiff_t(nearColumn), stride,
                      {.columnsReversed = true});
        break;
    default:
        break;
    }
}

Bitmap uprightBitmap(const Bitmap& stored, int orientation) {
    const bool swaps = orientationSwapsSides(orientation);
    Bitmap upright =
        Bitmap::uninitialized(swaps ? stored.height() : stored.width(),
                              swaps ? stored.width() : stored.height(), PixelFormat::Bgr24);
    // The whole bitmap is passed as one strip from row 0, which fills every row of the
    // uninitialized result.
    placeStoredRows(pixelRows(stored), 0, stored.height(), orientation, upright);
    return upright;
}

Bitmap decodeJpegUpright(std::span<const std::uint8_t> bytes, int orientation,
                         const RowsDecoded& rowsDecoded, std::string* damage) {
    // Orientation 1 and values out of range need no turning, so decodeJpeg does it all and reports
    // rows; the path below never calls rowsDecoded.
    if (orientation < 2 || orientation > 8)
        return decodeJpeg(bytes, rowsDecoded, damage);
    JpegRowReader reader(bytes);
    const int width = reader.width(), height = reader.height();
    const bool swaps = orientationSwapsSides(orientation);
    Bitmap upright =
        Bitmap::uninitialized(swaps ? height : width, swaps ? width : height, PixelFormat::Bgr24);
    // At least one row is allocated even when the height is 0.
    Bitmap strip =
        Bitmap::uninitialized(width, std::min(kStripRows, std::max(height, 1)), PixelFormat::Bgr24);
    for (int done = 0; done < height;) {
        const int count = reader.read(strip, 0, std::min(kStripRows, height - done));
        PixelRows rows = pixelRows(strip);
        // Limits the strip to the rows just read, or rows left from the previous pass would be
        // placed too. A height of 150 asks for 64, 64 and then 22.
        rows.height = count;
        placeStoredRows(rows, done, height, orientation, upright);
        done += count;
    }
    takeJpegDamage(reader, damage);
    return upright;
}

} // namespace pix
