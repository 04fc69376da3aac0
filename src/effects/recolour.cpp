#include "effects/recolour.h"

#include "effects/pixel_ops.h"
#include "effects/working_image.h"

namespace pix {

void invertColors(Bitmap& image) {
    requireWorkingImage(image);
    maskPixels(image.data(), std::size_t(image.width()) * std::size_t(image.height()),
               {255, 255, 255}, {255, 255, 255});
}

namespace {

// AVX2 where the processor has it: its byte shuffles let the compiler vectorise the
// three-byte stride.
__attribute__((target_clones("avx2", "default"))) void exchangeBytes(std::uint8_t* p,
                                                                     std::size_t count) {
    for (std::size_t n = 0; n < count; ++n, p += 3) {
        const std::uint8_t blue = p[0], green = p[1], red = p[2];
        p[0] = green;
        p[1] = red;
        p[2] = blue;
    }
}

} // namespace

void exchangeRgb(Bitmap& image) {
    requireWorkingImage(image);
    exchangeBytes(image.data(), std::size_t(image.width()) * std::size_t(image.height()));
}

} // namespace pix
