/*
 * Feeds decodeBmp a table of damaged or unsupported BMP files and requires an Error whose text
 * holds the reason listed for the case. The files come from BmpFile, either directly or through
 * small helpers that wrap a compressed stream, cut a file short or flip one byte. Each case runs
 * twice, from memory and from a file on disk, so both ways of reading must refuse it for the same
 * reason.
 */
#include "base/error.h"
#include "image/bmp_codec.h"
#include "image/bmp_file_builder.h"
#include "image/bmp_from_file.h"
#include "image/jpeg_codec.h"
#include "image/png_file_builder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace pix {
namespace {

using test::BmpFile;
using test::PngFile;
using Bytes = std::vector<std::uint8_t>;

// Works on its own copy, so one valid file can serve several cases. The size must not exceed the
// file's, or resize would append zeros instead of cutting.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The pixels are the raw RLE stream: a pair is a count and a value, while a count of 0 starts an
// escape. 0 0 ends the row, 0 1 the picture, 0 2 moves by the next two bytes, and 0 n with n from
// 3 copies n literal values. So {4, 1, 0, 1} at width 3 is a run of four in a row of three.
Bytes rle8(int width, int height, Bytes pixels) {
    return BmpFile{.width = width,
                   .height = height,
                   .bitCount = 8,
                   .compression = 1,
                   .pixels = std::move(pixels)}
        .bytes();
}

// Needs the 64-byte OS/2 header: compression 4 means RLE24 there, but an embedded JPEG under the
// 40-byte header that holding() uses. A run's count is followed by three bytes, one whole pixel,
// so {2, 1, 2} ends inside its pixel.
Bytes rle24(int width, int height, Bytes pixels) {
    return BmpFile{.headerSize = 64,
                   .width = width,
                   .height = height,
                   .bitCount = 24,
                   .compression = 4,
                   .pixels = std::move(pixels)}
        .bytes();
}

// The height stays at BmpFile's default of 1, so the streams put in must be one row high for the
// width alone to decide whether the sizes agree. The bit count is 0 because the stream carries its
// own format.
Bytes holding(Bytes stream, int width, std::uint32_t compression) {
    return BmpFile{
        .width = width, .bitCount = 0, .compression = compression, .pixels = std::move(stream)}
        .bytes();
}

// Inverts all eight bits, so the byte is sure to change. In a PNG, byte 20 is the first byte of
// the height, which the header chunk's checksum covers.
Bytes flipped(Bytes bytes, std::size_t at) {
    bytes[at] ^= 0xFF;
    return bytes;
}

// Most cases spoil one thing, with numbers just past a boundary. A 40-byte header ends at 14 + 40
// = 54, and four pixel bytes make a file of 58, so offset 59 lies past the end and 50 inside the
// headers. 40000 x 40000 keeps each side under 65535 but gives 1600000000 pixels, so the limit on
// the area has to refuse it.
TEST(BmpDecoder, RefusesMalformedFiles) {
    // Three pixels take 9 bytes, padded to 12, so two rows need 24. Cutting at 54 + 12 + 8 leaves
    // the second row 8 of its 9 pixel bytes.
    const BmpFile valid24{.width = 3, .height = 2, .pixels = Bytes(24)};
    // 16 x 1, so a header width of 15 brings out the size error, while 16 lets the cases with a
    // damaged stream get past that check.
    const Bytes jpeg = encodeJpeg(Bitmap(16, 1, PixelFormat::Bgr24), 90);
    const Bytes png = PngFile{.width = 2, .rows = {Bytes(6)}}.bytes();
    struct Case {
        std::string name;
        Bytes bytes;
        // Looked for anywhere in the message, so a case can name just the part that matters. Where
        // the numbers are given, they must match too.
        std::string reason;
    } cases[] = {
        {"empty file", {}, "空"},
        {"wrong signature",
         {'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0},
         "BMP ファイルではありません"},
        {"shorter than the file header", cut(valid24.bytes(), 10), "ヘッダーが途中で切れています"},
        {"shorter than the info header", cut(valid24.bytes(), 30), "ヘッダーが途中で切れています"},
        {"header of 14 bytes", BmpFile{.headerSize = 14}.bytes(), "対応していない BMP ヘッダー"},
        {"header of 65 bytes", BmpFile{.headerSize = 65}.bytes(), "対応していない BMP ヘッダー"},
        {"OS/2 2.x header cut off", cut(BmpFile{.headerSize = 64}.bytes(), 60),
         "ヘッダーが途中で切れています"},
        {"zero width", BmpFile{.width = 0}.bytes(), "幅"},
        {"negative width", BmpFile{.width = -3}.bytes(), "幅"},
        {"zero height", BmpFile{.height = 0}.bytes(), "高さ"},
        {"height INT_MIN", BmpFile{.height = INT_MIN}.bytes(), "大きすぎます"},
        {"width beyond the limit", BmpFile{.width = 70000}.bytes(),
         "大きすぎます (70000×1、幅と高さの上限は 65535 画素)"},
        {"too many pixels", BmpFile{.width = 40000, .height = -40000}.bytes(),
         "大きすぎます (40000×40000、上限は 268435456 画素)"},
        {"3 bits a pixel", BmpFile{.bitCount = 3}.bytes(), "対応していないビット数です (3)"},
        {"64 bits a pixel", BmpFile{.bitCount = 64}.bytes(),
         "64 ビットの BMP には対応していません"},
        {"Huffman 1D", BmpFile{.headerSize = 64, .bitCount = 1, .compression = 3}.bytes(),
         "Huffman 1D 圧縮の BMP には対応していません"},
        {"unknown compression", BmpFile{.compression = 7}.bytes(),
         "対応していない圧縮形式です (7)"},
        {"PNG code in an OS/2 2.x header", BmpFile{.headerSize = 64, .compression = 5}.bytes(),
         "対応していない圧縮形式です (5)"},
        {"RLE24 with 8 bits", BmpFile{.headerSize = 64, .bitCount = 8, .compression = 4}.bytes(),
         "圧縮形式 4 は 8 ビット"},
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
        {"RLE24 pixel cut off", rle24(2, 1, {2, 1, 2}), "画素データが途中で切れています"},
        {"RLE24 absolute run cut off", rle24(3, 1, {0, 3, 1, 2, 3, 4, 5, 6, 7, 8}),
         "画素データが途中で切れています"},
        {"RLE24 run past the row", rle24(2, 1, {3, 1, 2, 3}), "RLE のデータが行をはみ出しています"},
        {"JPEG of another size", holding(jpeg, 15, 4),
         "BMP の中の JPEG を読めません: 大きさ 16×1 が BMP のヘッダーの 15×1 と違います"},
        {"no JPEG stream", holding({}, 16, 4),
         "BMP の中の JPEG を読めません: JPEG ファイルが空です"},
        {"not a JPEG stream", holding({1, 2, 3, 4}, 16, 4), "JPEG ファイルではありません"},
        {"JPEG cut short", holding(cut(jpeg, jpeg.size() - 10), 16, 4), "JPEG のデータが"},
        {"PNG of another size", holding(png, 3, 5),
         "BMP の中の PNG を読めません: 大きさ 2×1 が BMP のヘッダーの 3×1 と違います"},
        {"not a PNG stream", holding(jpeg, 16, 5),
         "BMP の中の PNG を読めません: PNG ではありません"},
        {"PNG with a damaged checksum", holding(flipped(png, 20), 2, 5),
         "PNG のデータが壊れています"},
        {"PNG cut short", holding(cut(png, png.size() - 20), 2, 5), "PNG のデータが壊れています"},
        {"PNG wider than the limit", holding(PngFile{.width = 70000, .rows = {}}.bytes(), 1, 5),
         "大きすぎます"},
    };
    for (const Case& c : cases)
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(c.name + (fromFile ? " in a file" : ""));
            try {
                if (fromFile)
                    test::decodeBmpFromFile(c.bytes);
                else
                    decodeBmp(c.bytes);
                // Reached when nothing was thrown. The failure isn't fatal, so the remaining cases
                // still run.
                ADD_FAILURE() << "decoded";
            } catch (const Error& error) {
                // Only Error is caught: an exception of another type leaves the loop and fails the
                // whole test.
                EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                    << error.what();
            }
        }
}

} // namespace
} // namespace pix
