/*
 * Decodes a BMP in two steps: the headers give a layout, and its compression picks the run-length,
 * embedded-stream or plain-row decoder, which gets the same bytes and that layout.
 */
#include "image/bmp_codec.h"

#include "image/bmp_embedded.h"
#include "image/bmp_layout.h"
#include "image/bmp_rle.h"
#include "image/bmp_rows.h"

namespace pix {

Bitmap decodeBmp(std::span<const std::uint8_t> bytes) {
    return decodeBmp(BmpBytes(bytes));
}

Bitmap decodeBmp(const BmpBytes& bytes) {
    const BmpLayout layout = readBmpLayout(bytes);
    switch (layout.compression) {
    case BmpCompression::Rle8:
    case BmpCompression::Rle4:
    case BmpCompression::Rle24:
        return decodeBmpRle(bytes, layout);
    case BmpCompression::Jpeg:
    case BmpCompression::Png:
        return decodeBmpEmbedded(bytes, layout);
    // Every other compression value goes to the row decoder.
    default:
        return decodeBmpRows(bytes, layout);
    }
}

} // namespace pix
