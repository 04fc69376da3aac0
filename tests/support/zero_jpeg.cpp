#include "support/zero_jpeg.h"

#include <initializer_list>

namespace pix::test {

namespace {

void putMarker(std::vector<std::uint8_t>& out, std::uint8_t marker,
               std::initializer_list<int> body) {
    const std::size_t length = body.size() + 2;
    out.insert(out.end(), {0xFF, marker, std::uint8_t(length >> 8), std::uint8_t(length)});
    for (int byte : body)
        out.push_back(std::uint8_t(byte));
}

// A table holding one code, the bit 0, for the symbol 0 (a DC difference of 0, or end of block).
void putTable(std::vector<std::uint8_t>& out, int tableClass) {
    putMarker(out, 0xC4, {tableClass << 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

// bits zero bits, the last byte filled with ones.
void putZeroBits(std::vector<std::uint8_t>& out, std::int64_t bits) {
    out.insert(out.end(), std::size_t(bits / 8), 0);
    if (bits % 8 != 0)
        out.push_back(std::uint8_t(0xFF >> (bits % 8)));
}

int blocks(int pixels, int sampling, int largest) {
    const int samples = (pixels * sampling + largest - 1) / largest;
    return (samples + 7) / 8;
}

} // namespace

std::vector<std::uint8_t> ZeroJpeg::bytes() const {
    std::vector<std::uint8_t> out = {0xFF, 0xD8};
    std::vector<std::uint8_t> quantisation = {0xFF, 0xDB, 0, 67, 0};
    quantisation.insert(quantisation.end(), 64, 1);
    out.insert(out.end(), quantisation.begin(), quantisation.end());
    const int luma = lumaSampling * 16 + lumaSampling;
    putMarker(out, scans == Scans::Progressive ? 0xC2 : 0xC0,
              {8, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3, 1, luma, 0, 2, 0x11, 0,
               3, 0x11, 0});
    putTable(out, 0);
    putTable(out, 1);
    // A progressive file carries only its first scan, the DC one bit a block; the sequential
    // ones a DC and an end-of-block bit a block.
    const int bitsPerBlock = scans == Scans::Progressive ? 1 : 2;
    if (scans == Scans::OnePerComponent) {
        for (int component = 1; component <= 3; ++component) {
            putMarker(out, 0xDA, {1, component, 0, 0, 63, 0});
            const int sampling = component == 1 ? lumaSampling : 1;
            putZeroBits(out, std::int64_t(blocks(width, sampling, lumaSampling)) *
                                 blocks(height, sampling, lumaSampling) * bitsPerBlock);
        }
    } else {
        const int lastCoefficient = scans == Scans::Progressive ? 0 : 63;
        putMarker(out, 0xDA, {3, 1, 0, 2, 0, 3, 0, 0, lastCoefficient, 0});
        const int unit = 8 * lumaSampling; // the pixels of a minimum coded unit's side
        const std::int64_t units =
            std::int64_t((width + unit - 1) / unit) * ((height + unit - 1) / unit);
        putZeroBits(out, units * (lumaSampling * lumaSampling + 2) * bitsPerBlock);
    }
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

} // namespace pix::test
