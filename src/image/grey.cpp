#include "image/grey.h"

#include "base/cpu_clones.h"

namespace pix {

namespace {

// AVX2 where the processor has it: its byte shuffles let the compiler vectorise the
// three-byte stride. Rows are packed, so the whole picture is one run.
PIXMOIRA_AVX2_CLONES void greyIndices(const std::uint8_t* in, std::uint8_t* out,
                                      std::size_t count) {
    for (std::size_t x = 0; x < count; ++x, in += 3) {
        // In sixteen-bit lanes: with the sum S = 8 (14 b + 73 g + 37 r) + (2 b + 3 g + 3 r),
        // S / 1000 = (S / 8) / 125 and S / 8 = high + low / 8, both parts below 2^15.
        const auto high = std::uint16_t(14u * in[0] + 73u * in[1] + 37u * in[2]);
        const auto low = std::uint16_t(2u * in[0] + 3u * in[1] + 3u * in[2]);
        out[x] = std::uint8_t(std::uint16_t(high + low / 8u) / 125u);
    }
}

} // namespace

Bitmap greyImage(const Bitmap& bgr24) {
    Bitmap grey = Bitmap::uninitialized(bgr24.width(), bgr24.height(), PixelFormat::Indexed8);
    grey.palette() = greyPalette();
    greyIndices(bgr24.data(), grey.data(),
                std::size_t(bgr24.width()) * std::size_t(bgr24.height()));
    return grey;
}

} // namespace pix
