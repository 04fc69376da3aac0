#include "image/bmp_rows.h"

#include "base/error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace pix {
namespace {

// Rows that need converting are read a strip of the file about this large at a time; no more
// rows than one read can take (a piece for each row and one for its padding).
constexpr std::size_t kStripBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxStripRows = 512;

// One colour component of a masked pixel: shifted down to at most its top eight bits, then
// scaled to 0..255 through a table (5-bit 31 gives 255).
struct Channel {
    int shift = 0;
    std::uint32_t bits = 0;
    std::array<std::uint8_t, 256> scale{};

    explicit Channel(std::uint32_t mask) {
        shift = std::countr_zero(mask);
        const int width = std::bit_width(mask >> shift);
        if (width > 8)
            shift += width - 8;
        // Mask 0xF800 gives shift 11 and bits 31, so a component of 16 scales to (16 * 255 + 15) /
        // 31 = 132. A ten-bit mask has its shift raised by 2, losing its two lowest bits, which
        // keeps bits within the 256-entry table.
        bits = mask >> shift;
        for (std::uint32_t v = 0; v <= bits; ++v)
            scale[v] = std::uint8_t((v * 255 + bits / 2) / bits);
    }
    std::uint8_t operator()(std::uint32_t pixel) const { return scale[(pixel >> shift) & bits]; }
};

struct MaskedChannels {
    Channel red, green, blue;
};

template <int Bits> void unpackIndexes(const std::uint8_t* in, std::uint8_t* out, int width) {
    constexpr int perByte = 8 / Bits;
    constexpr unsigned mask = (1u << Bits) - 1;
    // The leftmost pixel sits in the highest bits: with 2 bits, x = 5 reads byte 1 shifted right
    // by 4.
    for (int x = 0; x < width; ++x)
        out[x] = (in[x / perByte] >> (8 - Bits - Bits * (x % perByte))) & mask;
}

// 32-bit pixels in the usual order blue, green, red, unused.
void dropFourthByte(const std::uint8_t* in, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
}

template <int Bytes>
void unmask(const std::uint8_t* in, std::uint8_t* out, int width, const MaskedChannels& c) {
    for (int x = 0; x < width; ++x, in += Bytes, out += 3) {
        // Put together byte by byte as little-endian, so neither the host's byte order nor the
        // row's alignment matters.
        std::uint32_t pixel = in[0] | std::uint32_t(in[1]) << 8;
        if constexpr (Bytes == 4)
            pixel |= std::uint32_t(in[2]) << 16 | std::uint32_t(in[3]) << 24;
        out[0] = c.blue(pixel);
        out[1] = c.green(pixel);
        out[2] = c.red(pixel);
    }
}

} // namespace

Bitmap decodeBmpRows(const BmpBytes& bytes, const BmpLayout& layout) {
    const std::int64_t rowBits = std::int64_t{layout.width} * layout.bitCount;
    const auto stride = std::size_t((rowBits + 31) / 32 * 4);
    const auto rowBytes = std::size_t((rowBits + 7) / 8);
    // The last row may lack its padding.
    const std::uint64_t needed =
        std::uint64_t(stride) * std::uint64_t(layout.height - 1) + rowBytes;
    if (needed > bytes.size() - layout.pixelOffset)
        throw Error("画素データが途中で切れています");

    const bool indexed = layout.bitCount <= 8;
    Bitmap bitmap = Bitmap::uninitialized(layout.width, layout.height,
                                          indexed ? PixelFormat::Indexed8 : PixelFormat::Bgr24);
    if (indexed)
        bitmap.palette() = layout.palette;

    const BmpMasks& m = layout.masks;
    const bool plain32 = m.red == 0xFF0000 && m.green == 0xFF00 && m.blue == 0xFF;
    const MaskedChannels channels{Channel(m.red), Channel(m.green), Channel(m.blue)};
    // Stored as the picture stores them, but for the padding.
    const bool asStored = layout.bitCount == 8 || layout.bitCount == 24;
    // Rows read straight into the picture take no strip of memory: as many as one read takes.
    const int stripRows = int(
        asStored ? kMaxStripRows : std::clamp<std::size_t>(kStripBytes / stride, 1, kMaxStripRows));
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t*> rows;
    // In the file's order, so a file is read front to back.
    for (int first = 0; first < layout.height; first += stripRows) {
        const int count = std::min(stripRows, layout.height - first);
        const std::uint64_t offset = layout.pixelOffset + std::uint64_t(first) * stride;
        if (asStored) {
            rows.clear();
            for (int r = first; r < first + count; ++r)
                rows.push_back(bitmap.row(layout.bitmapRow(r)));
            bytes.copyRows(offset, stride, rowBytes, rows, scratch);
            continue;
        }
        const std::size_t length = std::size_t(count - 1) * stride + rowBytes;
        const std::span<const std::uint8_t> strip = bytes.view(offset, length, scratch);
        if (strip.size() != length)
            throw Error("画素データが途中で切れています"); // the file shrank while it was read
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* in = strip.data() + std::size_t(i) * stride;
            std::uint8_t* out = bitmap.row(layout.bitmapRow(first + i));
            const int width = layout.width;
            switch (layout.bitCount) {
            case 1:
                unpackIndexes<1>(in, out, width);
                break;
            case 2:
                unpackIndexes<2>(in, out, width);
                break;
            case 4:
                unpackIndexes<4>(in, out, width);
                break;
            case 16:
                unmask<2>(in, out, width, channels);
                break;
            default:
                if (plain32)
                    dropFourthByte(in, out, width);
                else
                    unmask<4>(in, out, width, channels);
            }
        }
    }
    return bitmap;
}

} // namespace pix
