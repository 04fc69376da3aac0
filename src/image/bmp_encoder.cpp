#include "image/bmp_codec.h"

#include "base/error.h"
#include "image/picture_memory.h"

namespace pix {
namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint32_t kColourTableSize = 256 * 4;

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, std::uint16_t(value));
    putU16(out, std::uint16_t(value >> 16));
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap) {
    // A BMP of no pixels would be a file that no reader accepts.
    if (bitmap.empty())
        throw Error("大きさが 0 の画像は BMP で保存できません");
    const bool indexed = bitmap.format() == PixelFormat::Indexed8;
    // The size limits of Bitmap keep every figure below 2^32.
    const std::size_t rowBytes = bitmap.rowBytes();
    const std::size_t padding = (4 - rowBytes % 4) % 4;
    const auto imageSize = std::uint32_t((rowBytes + padding) * std::size_t(bitmap.height()));
    const std::uint32_t pixelOffset = kHeadersSize + (indexed ? kColourTableSize : 0);

    // The file's bytes are a second copy of the picture.
    checkPictureMemory(bitmap.width(), bitmap.height(), bitmap.bytesPerPixel());
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(pixelOffset) + imageSize);
    out.push_back('B');
    out.push_back('M');
    putU32(out, pixelOffset + imageSize);
    putU32(out, 0); // two reserved words
    putU32(out, pixelOffset);

    putU32(out, 40);
    putU32(out, std::uint32_t(bitmap.width()));
    putU32(out, std::uint32_t(bitmap.height())); // positive: rows bottom-up
    putU16(out, 1);                              // planes
    putU16(out, indexed ? 8 : 24);
    putU32(out, 0); // BI_RGB
    putU32(out, imageSize);
    putU32(out, 0); // pixels per metre, horizontal and vertical: unknown
    putU32(out, 0);
    putU32(out, 0); // colours used: 0 means all 256 for 8 bits
    putU32(out, 0); // important colours: all

    if (indexed)
        for (const PaletteEntry& entry : bitmap.palette()) {
            out.push_back(entry.blue);
            out.push_back(entry.green);
            out.push_back(entry.red);
            out.push_back(0);
        }
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        const std::uint8_t* row = bitmap.row(y);
        out.insert(out.end(), row, row + rowBytes);
        out.insert(out.end(), padding, 0);
    }
    return out;
}

} // namespace pix
