#include "image/bmp_codec.h"

#include "base/error.h"

#include <utility>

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

FilePieces bmpFilePieces(const Bitmap& bitmap) {
    // A BMP of no pixels would be a file that no reader accepts.
    if (bitmap.empty())
        throw Error("大きさが 0 の画像は BMP で保存できません。");
    const bool indexed = bitmap.format() == PixelFormat::Indexed8;
    // The size limits of Bitmap keep every figure below 2^32.
    const std::size_t rowBytes = bitmap.rowBytes();
    const std::size_t padding = (4 - rowBytes % 4) % 4;
    const auto imageSize = std::uint32_t((rowBytes + padding) * std::size_t(bitmap.height()));
    const std::uint32_t pixelOffset = kHeadersSize + (indexed ? kColourTableSize : 0);

    std::vector<std::uint8_t> head;
    head.reserve(pixelOffset);
    head.push_back('B');
    head.push_back('M');
    putU32(head, pixelOffset + imageSize);
    putU32(head, 0); // two reserved words
    putU32(head, pixelOffset);

    putU32(head, 40);
    putU32(head, std::uint32_t(bitmap.width()));
    putU32(head, std::uint32_t(bitmap.height())); // positive: rows bottom-up
    putU16(head, 1);                              // planes
    putU16(head, indexed ? 8 : 24);
    putU32(head, 0); // BI_RGB
    putU32(head, imageSize);
    putU32(head, 0); // pixels per metre, horizontal and vertical: unknown
    putU32(head, 0);
    putU32(head, 0); // colours used: 0 means all 256 for 8 bits
    putU32(head, 0); // important colours: all

    if (indexed)
        for (const PaletteEntry& entry : bitmap.palette()) {
            head.push_back(entry.blue);
            head.push_back(entry.green);
            head.push_back(entry.red);
            head.push_back(0);
        }
    static constexpr std::uint8_t kPadding[3] = {};
    FilePieces file(std::move(head));
    file.reserve(1 + std::size_t(bitmap.height()) * (padding ? 2 : 1));
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        file.append({bitmap.row(y), rowBytes});
        file.append({kPadding, padding});
    }
    return file;
}

} // namespace pix
