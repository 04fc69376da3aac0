#include "image/bmp_codec.h"

#include "image/bmp_layout.h"
#include "image/bmp_rle.h"
#include "image/bmp_rows.h"

namespace pix {

Bitmap decodeBmp(std::span<const std::uint8_t> bytes) {
    const BmpLayout layout = readBmpLayout(bytes);
    if (layout.compression == BmpCompression::Rle8 || layout.compression == BmpCompression::Rle4)
        return decodeBmpRle(bytes, layout);
    return decodeBmpRows(bytes, layout);
}

} // namespace pix
