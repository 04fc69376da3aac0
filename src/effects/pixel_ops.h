#pragma once

#include <cstddef>
#include <cstdint>

namespace pix {

// One value for each byte of a pixel, in the working image's order: blue, green, red.
struct Bgr {
    int blue = 0, green = 0, red = 0;
};

// One pixel of maskPixels, for pixels apart from each other.
inline void maskPixel(std::uint8_t* bgr, Bgr andMask, Bgr xorMask) {
    bgr[0] = std::uint8_t((bgr[0] & andMask.blue) ^ xorMask.blue);
    bgr[1] = std::uint8_t((bgr[1] & andMask.green) ^ xorMask.green);
    bgr[2] = std::uint8_t((bgr[2] & andMask.red) ^ xorMask.red);
}

// Each byte v of count pixels becomes (v & andMask) ^ xorMask, the masks taken per channel:
// setting (and 0, xor value), keeping (and 255, xor 0) and inverting (and 255, xor 255).
void maskPixels(std::uint8_t* bgr, std::size_t count, Bgr andMask, Bgr xorMask);

// Each byte v of count pixels becomes v + delta of its channel (-255..255), held to 0..255.
void addClampedPixels(std::uint8_t* bgr, std::size_t count, Bgr delta);

} // namespace pix
