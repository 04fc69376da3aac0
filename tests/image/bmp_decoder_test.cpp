#include "image/bmp_codec.h"
#include "image/bmp_file_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pix {
namespace {

using test::BmpFile;
using Rows = std::vector<std::vector<int>>;

const std::vector<PaletteEntry> kFourColours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Rows from the top, as bytes (indexes, or blue, green, red).
Rows rowsOf(const Bitmap& bitmap) {
    Rows rows;
    for (int y = 0; y < bitmap.height(); ++y)
        rows.emplace_back(bitmap.row(y), bitmap.row(y) + bitmap.rowBytes());
    return rows;
}

std::vector<std::uint8_t> le32(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : values)
        BmpFile::put(out, v, 4);
    return out;
}

std::vector<std::uint8_t> le16(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t v : values)
        BmpFile::put(out, v, 2);
    return out;
}

struct DecodeCase {
    std::string name;
    BmpFile file;
    PixelFormat format;
    Rows rows;
    std::vector<PaletteEntry> palette = {}; // the leading entries; the rest must be black
};

void expectDecodes(const DecodeCase& c) {
    SCOPED_TRACE(c.name);
    const Bitmap bitmap = decodeBmp(c.file.bytes());
    ASSERT_EQ(bitmap.format(), c.format);
    EXPECT_EQ(rowsOf(bitmap), c.rows);
    if (c.format == PixelFormat::Indexed8) {
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(bitmap.palette()[i],
                      i < int(c.palette.size()) ? c.palette[i] : PaletteEntry{})
                << "entry " << i;
    }
}

TEST(BmpDecoder, DecodesEachUncompressedKind) {
    const std::vector<std::uint8_t> bgr3x2 = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                              11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    const Rows bgr3x2BottomUp = {{11, 12, 13, 14, 15, 16, 17, 18, 19}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    const DecodeCase cases[] = {
        {"1 bit",
         {.width = 3,
          .height = 2,
          .bitCount = 1,
          .palette = {{0, 0, 0}, {9, 9, 9}},
          .pixels = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
         PixelFormat::Indexed8,
         {{0, 1, 0}, {1, 0, 1}},
         {{0, 0, 0}, {9, 9, 9}}},
        {"4 bits, OS/2 core header with 3-byte colours",
         {.headerSize = 12,
          .width = 3,
          .height = 2,
          .bitCount = 4,
          .palette = {kFourColours.begin(), kFourColours.end()},
          .pixels = {0x12, 0x30, 0, 0, 0x21, 0x00, 0, 0}},
         PixelFormat::Indexed8,
         {{2, 1, 0}, {1, 2, 3}},
         kFourColours},
        {"8 bits bottom-up, two colours used, indexes past them",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .coloursUsed = 2,
          .palette = {{1, 2, 3}, {4, 5, 6}},
          .pixels = {0, 1, 2, 0, 3, 255, 1, 0}},
         PixelFormat::Indexed8,
         {{3, 255, 1}, {0, 1, 2}},
         {{1, 2, 3}, {4, 5, 6}}},
        {"8 bits, colour table cut short by the pixel data",
         {.width = 2, .bitCount = 8, .palette = {{1, 2, 3}, {4, 5, 6}}, .pixels = {1, 0, 0, 0}},
         PixelFormat::Indexed8,
         {{1, 0}},
         {{1, 2, 3}, {4, 5, 6}}},
        {"1 bit, more colours claimed than the indexes reach",
         {.width = 2,
          .bitCount = 1,
          .coloursUsed = 3,
          .palette = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}},
          .pixels = {0x40, 0, 0, 0}},
         PixelFormat::Indexed8,
         {{0, 1}},
         {{1, 1, 1}, {2, 2, 2}}},
        {"8 bits top-down",
         {.width = 3,
          .height = -2,
          .bitCount = 8,
          .coloursUsed = 4,
          .palette = {kFourColours.begin(), kFourColours.end()},
          .pixels = {0, 1, 2, 0, 3, 2, 1, 0}},
         PixelFormat::Indexed8,
         {{0, 1, 2}, {3, 2, 1}},
         kFourColours},
        {"24 bits bottom-up",
         {.width = 3, .height = 2, .pixels = bgr3x2},
         PixelFormat::Bgr24,
         bgr3x2BottomUp},
        {"24 bits top-down, V5 header",
         {.headerSize = 124, .width = 3, .height = -2, .pixels = bgr3x2},
         PixelFormat::Bgr24,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19}}},
        {"24 bits, last row without its padding",
         {.width = 3, .height = 2, .pixels = {bgr3x2.begin(), bgr3x2.end() - 3}},
         PixelFormat::Bgr24,
         bgr3x2BottomUp},
        {"16 bits, default 5-5-5",
         {.width = 3, .bitCount = 16, .pixels = le16({0x7C00, 0x03FF, 0x4210})},
         PixelFormat::Bgr24,
         {{0, 0, 255, 255, 255, 0, 132, 132, 132}}},
        {"16 bits, 5-6-5 masks after a 40-byte header",
         {.width = 3,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = le16({0xF800, 0x07E0, 0x0821, 0})},
         PixelFormat::Bgr24,
         {{0, 0, 255, 0, 255, 0, 8, 4, 8}}},
        {"32 bits, the top byte ignored",
         {.width = 2, .bitCount = 32, .pixels = {1, 2, 3, 0xFF, 4, 5, 6, 0x80}},
         PixelFormat::Bgr24,
         {{1, 2, 3, 4, 5, 6}}},
        {"32 bits plain, masks of a V4 header not used",
         {.headerSize = 108,
          .width = 1,
          .bitCount = 32,
          .masks = {0xFF, 0xFF00, 0xFF0000},
          .pixels = {1, 2, 3, 4}},
         PixelFormat::Bgr24,
         {{1, 2, 3}}},
        {"32 bits, 10-bit masks in a V4 header",
         {.headerSize = 108,
          .width = 2,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
          .pixels = le32({0x3FF00000 | 0x200 << 10, 0x000003FF})},
         PixelFormat::Bgr24,
         {{0, 128, 255, 255, 0, 0}}},
        {"32 bits, byte masks in a 52-byte header",
         {.headerSize = 52,
          .width = 1,
          .bitCount = 32,
          .compression = 3,
          .masks = {0xFF000000, 0x00FF0000, 0x0000FF00},
          .pixels = le32({0x11223344})},
         PixelFormat::Bgr24,
         {{0x33, 0x22, 0x11}}},
        {"32 bits, alpha bit fields after a 40-byte header",
         {.width = 1,
          .bitCount = 32,
          .compression = 6,
          .masks = {0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000},
          .pixels = le32({0x11223344})},
         PixelFormat::Bgr24,
         {{0x22, 0x33, 0x44}}},
    };
    for (const DecodeCase& c : cases)
        expectDecodes(c);
}

TEST(BmpDecoder, DecodesRunLengths) {
    const DecodeCase cases[] = {
        {"RLE8: run, absolute with padding, end of line, delta",
         {.width = 5,
          .height = 3,
          .bitCount = 8,
          .compression = 1,
          .coloursUsed = 4,
          .palette = {kFourColours.begin(), kFourColours.end()},
          .pixels = {2, 1, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 1, 1, 3, 0, 1}},
         PixelFormat::Indexed8,
         {{0, 3, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 1, 1, 2, 3}},
         kFourColours},
        {"RLE8 top-down, rows done without an end-of-bitmap mark",
         {.width = 2,
          .height = -2,
          .bitCount = 8,
          .compression = 1,
          .pixels = {2, 7, 0, 0, 1, 9, 0, 0}},
         PixelFormat::Indexed8,
         {{7, 7}, {9, 0}}},
        {"RLE4: nibbles alternate, absolute with padding",
         {.width = 5,
          .height = 2,
          .bitCount = 4,
          .compression = 2,
          .pixels = {5, 0x12, 0, 0, 0, 5, 0x32, 0x10, 0xF0, 0, 0, 1}},
         PixelFormat::Indexed8,
         {{3, 2, 1, 0, 15}, {1, 2, 1, 2, 1}}},
        {"RLE4: delta then a run at the end of the row",
         {.width = 4,
          .height = 1,
          .bitCount = 4,
          .compression = 2,
          .pixels = {0, 2, 2, 0, 2, 0xAB, 0, 1}},
         PixelFormat::Indexed8,
         {{0, 0, 10, 11}}},
    };
    for (const DecodeCase& c : cases)
        expectDecodes(c);
}

} // namespace
} // namespace pix
