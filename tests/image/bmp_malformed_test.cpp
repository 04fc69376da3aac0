#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/bmp_file_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace pix {
namespace {

using test::BmpFile;
using Bytes = std::vector<std::uint8_t>;

Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes rle8(int width, int height, Bytes pixels) {
    return BmpFile{.width = width,
                   .height = height,
                   .bitCount = 8,
                   .compression = 1,
                   .pixels = std::move(pixels)}
        .bytes();
}

TEST(BmpDecoder, RefusesMalformedFiles) {
    const BmpFile valid24{.width = 3, .height = 2, .pixels = Bytes(24)};
    struct Case {
        std::string name;
        Bytes bytes;
        std::string reason;
    } cases[] = {
        {"empty file", {}, "空"},
        {"wrong signature",
         {'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0},
         "BMP ファイルではありません"},
        {"shorter than the file header", cut(valid24.bytes(), 10), "ヘッダーが途中で切れています"},
        {"shorter than the info header", cut(valid24.bytes(), 30), "ヘッダーが途中で切れています"},
        {"unknown header size", BmpFile{.headerSize = 20}.bytes(), "対応していない BMP ヘッダー"},
        {"zero width", BmpFile{.width = 0}.bytes(), "幅"},
        {"negative width", BmpFile{.width = -3}.bytes(), "幅"},
        {"zero height", BmpFile{.height = 0}.bytes(), "高さ"},
        {"height INT_MIN", BmpFile{.height = INT_MIN}.bytes(), "大きすぎます"},
        {"width beyond the limit", BmpFile{.width = 70000}.bytes(), "大きすぎます"},
        {"too many pixels", BmpFile{.width = 40000, .height = -40000}.bytes(), "大きすぎます"},
        {"2 bits a pixel", BmpFile{.bitCount = 2}.bytes(), "対応していないビット数です (2)"},
        {"JPEG compression", BmpFile{.compression = 4}.bytes(), "対応していない圧縮形式です (4)"},
        {"RLE8 with 24 bits", BmpFile{.compression = 1}.bytes(), "圧縮形式 1 は 24 ビット"},
        {"bit fields with 8 bits", BmpFile{.bitCount = 8, .compression = 3}.bytes(),
         "圧縮形式 3 は 8 ビット"},
        {"a zero mask",
         BmpFile{.bitCount = 16, .compression = 3, .masks = {0xF800, 0, 0x1F}, .pixels = Bytes(4)}
             .bytes(),
         "ビットマスクが 0 です"},
        {"a mask outside 16 bits",
         BmpFile{.bitCount = 16,
                 .compression = 3,
                 .masks = {0xF800, 0x7E0, 0x10000},
                 .pixels = Bytes(4)}
             .bytes(),
         "ビットマスクが 0 です"},
        {"masks cut off", BmpFile{.bitCount = 16, .compression = 3, .masks = {0xF800}}.bytes(),
         "ヘッダーが途中で切れています"},
        {"pixel offset past the end", BmpFile{.pixels = Bytes(4), .pixelOffset = 59}.bytes(),
         "画素データの位置がファイルの外です"},
        {"pixel offset inside the headers", BmpFile{.pixels = Bytes(4), .pixelOffset = 50}.bytes(),
         "ヘッダーと重なっています"},
        {"palette cut off",
         cut(BmpFile{.bitCount = 8, .palette = std::vector<PaletteEntry>(256), .pixels = Bytes(4)}
                 .bytes(),
             100),
         "ファイルの外です"},
        {"rows one byte short", cut(valid24.bytes(), 54 + 12 + 8),
         "画素データが途中で切れています"},
        {"RLE run past the row", rle8(3, 1, {4, 1, 0, 1}), "RLE のデータが行をはみ出しています"},
        {"RLE absolute run past the row", rle8(2, 1, {0, 3, 1, 2, 3, 0, 0, 1}),
         "RLE のデータが行をはみ出しています"},
        {"RLE delta past the row", rle8(3, 2, {0, 2, 4, 0, 0, 1}),
         "RLE のデータが行をはみ出しています"},
        {"RLE run below the last row", rle8(2, 1, {0, 0, 1, 5, 0, 1}),
         "RLE のデータが画像の下端をはみ出しています"},
        {"RLE delta below the last row", rle8(2, 2, {0, 2, 0, 2, 1, 5, 0, 1}),
         "RLE のデータが画像の下端をはみ出しています"},
        {"RLE without its end", rle8(2, 2, {2, 5}), "画素データが途中で切れています"},
        {"RLE absolute run cut off", rle8(4, 1, {0, 4, 1, 2}), "画素データが途中で切れています"},
        {"RLE pair cut in half", rle8(4, 1, {2}), "画素データが途中で切れています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decodeBmp(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace pix
