/*
 * Recolours the working image in place, treating it as one unbroken run of width x height pixels.
 */
#include "effects/recolour.h"

#include "base/cpu_clones.h"
#include "effects/pixel_ops.h"
#include "effects/working_image.h"

namespace pix {

void invertColors(Bitmap& image) {
    requireWorkingImage(image);
    // Xor 255 flips every bit: 200 becomes 55.
    maskPixels(image.data(), std::size_t(image.width()) * std::size_t(image.height()),
               {255, 255, 255}, {255, 255, 255});
}

namespace {

PIXMOIRA_AVX2_CLONES void exchangeBytes(std::uint8_t* bgr, std::size_t count) {
    forEachPixel(bgr, count, [](std::uint8_t* p) {
        // Blue is saved first because the first store overwrites it: bytes 10, 20, 30 become 20,
        // 30, 10.
        const std::uint8_t blue = p[0], green = p[1], red = p[2];
        p[0] = green;
        p[1] = red;
        p[2] = blue;
    });
}

} // namespace

void exchangeRgb(Bitmap& image) {
    requireWorkingImage(image);
    exchangeBytes(image.data(), std::size_t(image.width()) * std::size_t(image.height()));
}

} // namespace pix
