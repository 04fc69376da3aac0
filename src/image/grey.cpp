#include "image/grey.h"

namespace pix {

Bitmap greyImage(const Bitmap& bgr24) {
    Bitmap grey = Bitmap::uninitialized(bgr24.width(), bgr24.height(), PixelFormat::Indexed8);
    grey.palette() = greyPalette();
    for (int y = 0; y < bgr24.height(); ++y) {
        const std::uint8_t* in = bgr24.row(y);
        std::uint8_t* out = grey.row(y);
        for (int x = 0; x < bgr24.width(); ++x, in += 3)
            out[x] = greyIndex(in[0], in[1], in[2]);
    }
    return grey;
}

} // namespace pix
