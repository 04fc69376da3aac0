#include "effects/pixel_ops.h"

namespace pix {

namespace {

// Sixteen pixels: the channel pattern repeats every 48 bytes, a whole number of vector
// registers, so the fixed inner loops below compile to plain vector code.
constexpr std::size_t kChunkPixels = 16;
constexpr std::size_t kChunkBytes = 3 * kChunkPixels;

struct Pattern {
    std::uint8_t bytes[kChunkBytes];
};

Pattern repeat(int blue, int green, int red) {
    Pattern pattern{};
    for (std::size_t i = 0; i < kChunkBytes; i += 3) {
        pattern.bytes[i] = std::uint8_t(blue);
        pattern.bytes[i + 1] = std::uint8_t(green);
        pattern.bytes[i + 2] = std::uint8_t(red);
    }
    return pattern;
}

int positivePart(int value) {
    return value > 0 ? value : 0;
}

} // namespace

void maskPixels(std::uint8_t* bgr, std::size_t count, Bgr andMask, Bgr xorMask) {
    const Pattern keep = repeat(andMask.blue, andMask.green, andMask.red);
    const Pattern flip = repeat(xorMask.blue, xorMask.green, xorMask.red);
    const std::size_t bytes = 3 * count;
    const std::size_t whole = bytes - bytes % kChunkBytes;
    std::size_t i = 0;
    for (; i < whole; i += kChunkBytes)
        for (std::size_t k = 0; k < kChunkBytes; ++k)
            bgr[i + k] = std::uint8_t((bgr[i + k] & keep.bytes[k]) ^ flip.bytes[k]);
    for (std::size_t k = 0; i < bytes; ++i, ++k)
        bgr[i] = std::uint8_t((bgr[i] & keep.bytes[k]) ^ flip.bytes[k]);
}

void maskBytes(std::uint8_t* bytes, const std::uint8_t* andBytes, const std::uint8_t* xorBytes,
               std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::uint8_t((bytes[i] & andBytes[i]) ^ xorBytes[i]);
}

void addClampedPixels(std::uint8_t* bgr, std::size_t count, Bgr delta) {
    // A channel either rises or falls, so a saturating add then a saturating subtract
    // gives the clamped sum.
    const Pattern up =
        repeat(positivePart(delta.blue), positivePart(delta.green), positivePart(delta.red));
    const Pattern down =
        repeat(positivePart(-delta.blue), positivePart(-delta.green), positivePart(-delta.red));
    // Written as max-then-subtract, which the compiler turns into saturating vector
    // subtracts; the add is a subtract on the complement.
    auto subtractHeld = [](std::uint8_t v, std::uint8_t sub) {
        return std::uint8_t((v > sub ? v : sub) - sub);
    };
    auto step = [&](std::uint8_t v, std::uint8_t add, std::uint8_t sub) {
        return subtractHeld(std::uint8_t(~subtractHeld(std::uint8_t(~v), add)), sub);
    };
    const std::size_t bytes = 3 * count;
    const std::size_t whole = bytes - bytes % kChunkBytes;
    std::size_t i = 0;
    for (; i < whole; i += kChunkBytes)
        for (std::size_t k = 0; k < kChunkBytes; ++k)
            bgr[i + k] = step(bgr[i + k], up.bytes[k], down.bytes[k]);
    for (std::size_t k = 0; i < bytes; ++i, ++k)
        bgr[i] = step(bgr[i], up.bytes[k], down.bytes[k]);
}

} // namespace pix
