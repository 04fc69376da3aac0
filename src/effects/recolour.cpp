#include "effects/recolour.h"

#include "effects/pixel_ops.h"
#include "effects/working_image.h"

namespace pix {

void invertColors(Bitmap& image) {
    requireWorkingImage(image);
    maskPixels(image.data(), std::size_t(image.width()) * std::size_t(image.height()),
               {255, 255, 255}, {255, 255, 255});
}

void exchangeRgb(Bitmap& image) {
    requireWorkingImage(image);
    std::uint8_t* p = image.data();
    std::uint8_t* const end = p + image.byteSize();
    for (; p != end; p += 3) {
        const std::uint8_t blue = p[0], green = p[1], red = p[2];
        p[0] = green;
        p[1] = red;
        p[2] = blue;
    }
}

} // namespace pix
