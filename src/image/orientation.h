#pragma once

#include "image/bitmap.h"
#include "image/jpeg_codec.h"
#include "image/pixel_turns.h"

#include <cstdint>
#include <span>
#include <string>

namespace pix {

// EXIF orientations: how the stored rows must be turned to stand upright. 1 is as stored;
// 5 to 8 exchange width and height.
inline bool orientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// Puts stored rows firstRow.. of a picture storedHeight rows high into their places in the
// upright picture (24-bit, of the upright size), each pixel moved once. An orientation out of
// 1 to 8 counts as 1.
void placeStoredRows(const PixelRows& rows, int firstRow, int storedHeight, int orientation,
                     Bitmap& upright);

// A 24-bit bitmap turned upright as a new bitmap.
Bitmap uprightBitmap(const Bitmap& stored, int orientation);

// Decodes a JPEG file's bytes upright, a strip of rows at a time straight into their places,
// so the picture is held once. rowsDecoded hears of the rows of a picture stored upright (a
// turned one is not shown until whole). Throws pix::Error and gives damage as decodeJpeg does.
Bitmap decodeJpegUpright(std::span<const std::uint8_t> bytes, int orientation,
                         const RowsDecoded& rowsDecoded = {}, std::string* damage = nullptr);

} // namespace pix
