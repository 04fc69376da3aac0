#include "image/bmp_layout.h"

#include "base/error.h"
#include "base/text.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace pix {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kOs2HeaderSize = 64;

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

enum class HeaderKind { Core, Os2, Windows };

// Windows headers have a few fixed sizes; OS/2 2.x headers may stop after any field from 16
// bytes on, which leaves 40, 52 and 56 ambiguous: those are taken as Windows headers.
HeaderKind headerKind(std::uint32_t size) {
    if (size == kCoreHeaderSize)
        return HeaderKind::Core;
    if (size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124)
        return HeaderKind::Windows;
    if (size >= 16 && size <= kOs2HeaderSize)
        return HeaderKind::Os2;
    throw Error("対応していない BMP ヘッダーです (" + intToStr(size) + " バイト)");
}

bool usesMasks(BmpCompression compression) {
    return compression == BmpCompression::BitFields ||
           compression == BmpCompression::AlphaBitFields;
}

bool isEmbeddedStream(BmpCompression compression) {
    return compression == BmpCompression::Jpeg || compression == BmpCompression::Png;
}

// Throws for the codes we do not decode, naming the kind where it is a known one.
BmpCompression compressionOf(std::uint32_t code, HeaderKind kind) {
    const bool os2 = kind == HeaderKind::Os2;
    switch (code) {
    case 0:
        return BmpCompression::Rgb;
    case 1:
        return BmpCompression::Rle8;
    case 2:
        return BmpCompression::Rle4;
    case 3:
        if (os2)
            throw Error("Huffman 1D 圧縮の BMP には対応していません");
        return BmpCompression::BitFields;
    case 4:
        return os2 ? BmpCompression::Rle24 : BmpCompression::Jpeg;
    case 5:
        if (!os2)
            return BmpCompression::Png;
        break;
    case 6:
        if (!os2)
            return BmpCompression::AlphaBitFields;
        break;
    }
    throw Error("対応していない圧縮形式です (" + intToStr(code) + ")");
}

// Throws unless pixels of this bit count can be stored that way.
void checkBitCount(int bitCount, BmpCompression compression, std::uint32_t code) {
    if (bitCount == 64)
        throw Error("1 画素 64 ビットの BMP には対応していません");
    if (bitCount != 1 && bitCount != 2 && bitCount != 4 && bitCount != 8 && bitCount != 16 &&
        bitCount != 24 && bitCount != 32)
        throw Error("対応していないビット数です (" + intToStr(bitCount) + ")");
    bool suits;
    switch (compression) {
    case BmpCompression::Rle8:
        suits = bitCount == 8;
        break;
    case BmpCompression::Rle4:
        suits = bitCount == 4;
        break;
    case BmpCompression::Rle24:
        suits = bitCount == 24;
        break;
    case BmpCompression::BitFields:
    case BmpCompression::AlphaBitFields:
        suits = bitCount == 16 || bitCount == 32;
        break;
    default:
        suits = true;
    }
    if (!suits)
        throw Error("圧縮形式 " + intToStr(code) + " は " + intToStr(bitCount) +
                    " ビットの画像には使えません");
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
    return readBmpLayout(BmpBytes(bytes));
}

BmpLayout readBmpLayout(const BmpBytes& file) {
    std::vector<std::uint8_t> scratch;
    const Bytes bytes = file.view(0, kBmpHeadBytes, scratch);
    if (bytes.empty())
        throw Error("ファイルが空です");
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        throw Error("BMP ファイルではありません");
    if (bytes.size() < kFileHeaderSize + 4)
        throwTruncatedHeader();
    const std::uint32_t pixelOffset = readU32(bytes, 10);
    const std::uint32_t headerSize = readU32(bytes, kFileHeaderSize);
    const HeaderKind kind = headerKind(headerSize);
    if (bytes.size() - kFileHeaderSize < headerSize)
        throwTruncatedHeader();
    const bool core = kind == HeaderKind::Core;
    // Fields beyond a short OS/2 2.x header read as zero.
    std::array<std::uint8_t, kOs2HeaderSize> shortHeader{};
    Bytes header = bytes.subspan(kFileHeaderSize, headerSize);
    if (headerSize < kOs2HeaderSize) {
        std::copy(header.begin(), header.end(), shortHeader.begin());
        header = shortHeader;
    }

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
    const std::uint32_t code = core ? 0 : readU32(header, 16);
    layout.compression = compressionOf(code, kind);
    // A JPEG or PNG stream says itself how its pixels are stored.
    const bool embedded = isEmbeddedStream(layout.compression);
    if (!embedded)
        checkBitCount(bitCount, layout.compression, code);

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

    if (pixelOffset > file.size())
        throw Error("画素データの位置がファイルの外です");
    if (pixelOffset < tableStart)
        throw Error("画素データの位置がヘッダーと重なっています");
    layout.pixelOffset = pixelOffset;

    if (!embedded && bitCount <= 8) {
        const std::int64_t colours = std::int64_t{1} << bitCount;
        const std::uint32_t coloursUsed = core ? 0 : readU32(header, 32);
        const std::size_t entryBytes = core ? 3 : 4;
        // No more entries than the indexes can reach, and a table that runs into the pixel
        // data ends there.
        const std::int64_t claimed =
            coloursUsed == 0 ? colours : std::min<std::int64_t>(coloursUsed, colours);
        const std::int64_t count =
            std::min({claimed, std::int64_t((pixelOffset - tableStart) / entryBytes),
                      std::int64_t((bytes.size() - tableStart) / entryBytes)});
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint8_t* entry = bytes.data() + tableStart + i * entryBytes;
            layout.palette[i] = {entry[0], entry[1], entry[2]};
        }
    }
    return layout;
}

} // namespace pix
