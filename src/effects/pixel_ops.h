#pragma once

#include <cstddef>
#include <cstdint>

namespace pix {

// One value for each byte of a pixel, in the working image's order: blue, green, red.
struct Bgr {
    int blue = 0, green = 0, red = 0;
};

// Each byte v of count pixels becomes (v & andMask) ^ xorMask, the masks taken per channel:
// setting (and 0, xor value), keeping (and 255, xor 0) and inverting (and 255, xor 255).
void maskPixels(std::uint8_t* bgr, std::size_t count, Bgr andMask, Bgr xorMask);

// Each of count bytes v becomes (v & andBytes[i]) ^ xorBytes[i]: masks that vary along a row.
void maskBytes(std::uint8_t* bytes, const std::uint8_t* andBytes, const std::uint8_t* xorBytes,
               std::size_t count);

// Each byte v of count pixels becomes v + delta of its channel (-255..255), held to 0..255.
void addClampedPixels(std::uint8_t* bgr, std::size_t count, Bgr delta);

// Calls pixel(p) for each of count three-byte pixels from bgr. Meant for the body of a function
// marked PIXMOIRA_AVX2_CLONES: AVX2's byte shuffles let the compiler vectorise the three-byte
// stride in that clone. (A template cannot carry the attribute itself: clang refuses it.)
template <typename Pixel>
inline void forEachPixel(std::uint8_t* bgr, std::size_t count, Pixel pixel) {
    for (std::size_t n = 0; n < count; ++n, bgr += 3)
        pixel(bgr);
}

} // namespace pix
