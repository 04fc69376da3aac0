/*
 * Two grey conversions of a checked working image: one overwrites its pixels in place, the other
 * hands back greyImage's new picture.
 */
#include "effects/monochrome.h"

#include "base/cpu_clones.h"
#include "effects/pixel_ops.h"
#include "effects/working_image.h"
#include "image/grey.h"

namespace pix {

namespace {

PIXMOIRA_AVX2_CLONES void greyBytes(std::uint8_t* bgr, std::size_t count) {
    forEachPixel(bgr, count, [](std::uint8_t* p) {
        // At most 25500: sixteen-bit lanes hold the sum, twice as many a vector.
        const auto sum = std::uint16_t(30u * p[2] + 59u * p[1] + 11u * p[0]);
        // The weights add up to 100, so white gives 25500 / 100 = 255 and no clamp is needed.
        const auto grey = std::uint8_t(sum / 100u);
        p[0] = grey;
        p[1] = grey;
        p[2] = grey;
    });
}

} // namespace

void makeMonochrome24(Bitmap& image) {
    requireWorkingImage(image);
    // Widened before multiplying, so the pixel count cannot overflow int.
    greyBytes(image.data(), std::size_t(image.width()) * std::size_t(image.height()));
}

Bitmap makeMonochrome256(const Bitmap& image) {
    requireWorkingImage(image);
    return greyImage(image);
}

} // namespace pix
