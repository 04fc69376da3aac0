#include "image/bmp_layout.h"

#include "base/error.h"
#include "base/text.h"

#include <algorithm>
#include <string>

namespace pix {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;

using Bytes = std::span<const std::uint8_t>;

std::uint16_t readU16(Bytes bytes, std::size_t at) {
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t readU32(Bytes bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

std::int32_t readS32(Bytes bytes, std::size_t at) {
    return std::int32_t(readU32(bytes, at));
}

[[noreturn]] void throwTruncatedHeader() {
    throw Error("BMP のヘッダーが途中で切れています");
}

bool isKnownHeaderSize(std::uint32_t size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

bool usesMasks(BmpCompression compression) {
    return compression == BmpCompression::BitFields ||
           compression == BmpCompression::AlphaBitFields;
}

// Throws unless the compression is one we decode and suits the bit count.
BmpCompression checkedCompression(std::uint32_t code, int bitCount) {
    const auto compression = BmpCompression(code);
    bool suits;
    switch (compression) {
    case BmpCompression::Rgb:
        suits = true;
        break;
    case BmpCompression::Rle8:
        suits = bitCount == 8;
        break;
    case BmpCompression::Rle4:
        suits = bitCount == 4;
        break;
    case BmpCompression::BitFields:
    case BmpCompression::AlphaBitFields:
        suits = bitCount == 16 || bitCount == 32;
        break;
    default:
        throw Error("対応していない圧縮形式です (" + intToStr(code) + ")");
    }
    if (!suits)
        throw Error("圧縮形式 " + intToStr(code) + " は " + intToStr(bitCount) +
                    " ビットの画像には使えません");
    return compression;
}

BmpMasks defaultMasks(int bitCount) {
    if (bitCount == 16)
        return {0x7C00, 0x03E0, 0x001F}; // 5-5-5
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Bits beyond the pixel's own bits can never be set, so they do not count.
BmpMasks checkedMasks(BmpMasks masks, int bitCount) {
    const std::uint32_t pixelBits = bitCount == 32 ? 0xFFFFFFFF : (1u << bitCount) - 1;
    masks = {masks.red & pixelBits, masks.green & pixelBits, masks.blue & pixelBits};
    if (masks.red == 0 || masks.green == 0 || masks.blue == 0)
        throw Error("ビットマスクが 0 です");
    return masks;
}

} // namespace

BmpLayout readBmpLayout(Bytes bytes) {
    if (bytes.empty())
        throw Error("ファイルが空です");
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        throw Error("BMP ファイルではありません");
    if (bytes.size() < kFileHeaderSize + 4)
        throwTruncatedHeader();
    const std::uint32_t pixelOffset = readU32(bytes, 10);
    const std::uint32_t headerSize = readU32(bytes, kFileHeaderSize);
    if (!isKnownHeaderSize(headerSize))
        throw Error("対応していない BMP ヘッダーです (" + intToStr(headerSize) + " バイト)");
    if (bytes.size() - kFileHeaderSize < headerSize)
        throwTruncatedHeader();
    const Bytes header = bytes.subspan(kFileHeaderSize, headerSize);
    const bool core = headerSize == kCoreHeaderSize;

    // The core header holds unsigned 16-bit sizes; the others signed 32-bit ones, where a
    // negative height means rows from the top.
    const std::int64_t width = core ? readU16(header, 4) : readS32(header, 4);
    const std::int64_t height = core ? readU16(header, 6) : readS32(header, 8);
    const int bitCount = readU16(header, core ? 10 : 14);
    if (width <= 0)
        throw Error("BMP の幅が正しくありません (" + intToStr(width) + ")");
    if (height == 0)
        throw Error("BMP の高さが 0 です");
    checkPictureSize(width, height < 0 ? -height : height);

    BmpLayout layout;
    layout.width = int(width);
    layout.height = int(height < 0 ? -height : height);
    layout.topDown = height < 0;
    layout.bitCount = bitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        throw Error("対応していないビット数です (" + intToStr(bitCount) + ")");
    layout.compression = checkedCompression(core ? 0 : readU32(header, 16), bitCount);

    // A 40-byte header is followed by its masks; the longer headers hold them inside.
    std::size_t tableStart = kFileHeaderSize + headerSize;
    layout.masks = defaultMasks(bitCount);
    if (usesMasks(layout.compression)) {
        Bytes masks = header.subspan(std::min<std::size_t>(headerSize, kInfoHeaderSize));
        if (headerSize == kInfoHeaderSize) {
            const std::size_t maskBytes =
                layout.compression == BmpCompression::AlphaBitFields ? 16 : 12;
            if (bytes.size() - tableStart < maskBytes)
                throwTruncatedHeader();
            masks = bytes.subspan(tableStart, maskBytes);
            tableStart += maskBytes;
        }
        layout.masks =
            checkedMasks({readU32(masks, 0), readU32(masks, 4), readU32(masks, 8)}, bitCount);
    }

    if (pixelOffset > bytes.size())
        throw Error("画素データの位置がファイルの外です");
    if (pixelOffset < tableStart)
        throw Error("画素データの位置がヘッダーと重なっています");
    layout.pixelOffset = pixelOffset;

    if (bitCount <= 8) {
        const std::int64_t colours = std::int64_t{1} << bitCount;
        const std::uint32_t coloursUsed = core ? 0 : readU32(header, 32);
        const std::size_t entryBytes = core ? 3 : 4;
        // No more entries than the indexes can reach, and a table that runs into the pixel
        // data ends there.
        const std::int64_t claimed =
            coloursUsed == 0 ? colours : std::min<std::int64_t>(coloursUsed, colours);
        const std::int64_t count =
            std::min(claimed, std::int64_t((pixelOffset - tableStart) / entryBytes));
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t* entry = bytes.data() + tableStart + i * entryBytes;
            layout.palette[i] = {entry[0], entry[1], entry[2]};
        }
    }
    return layout;
}

} // namespace pix
