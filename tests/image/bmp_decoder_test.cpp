/*
 * Builds BMP files in memory from short descriptions, decodes them and compares the pictures with
 * expected rows, written from the top and without padding. Table cases pass through expectDecodes,
 * which decodes the bytes once from memory and once from a file and wants the same picture from
 * both. PNG and JPEG streams are first wrapped in a BMP header by holding. Larger pictures come
 * from a fixed-seed generator, so a failure repeats, and are compared with their source bitmap or
 * with the other decoding path. The JPEG test uses a direct decode of the same stream as its
 * reference, because the coding is lossy.
 */
#include "image/bmp_codec.h"
#include "image/bmp_file_builder.h"
#include "image/bmp_from_file.h"
#include "image/jpeg_codec.h"
#include "image/png_file_builder.h"
#include "support/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pix {
namespace {

using test::BmpFile;
using test::PngFile;
using Rows = std::vector<std::vector<int>>;

// Four distinct entries, so a colour table read from the wrong offset or with the wrong entry size
// shows up as a palette mismatch.
const std::vector<PaletteEntry> kFourColours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Rows from the top, as bytes (indexes, or blue, green, red).
Rows rowsOf(const Bitmap& bitmap) {
    Rows rows;
    // rowBytes counts pixel bytes only: a 24-bit row of 3 pixels gives 9 values, although the file
    // stores 12. Expected rows therefore leave the padding out.
    for (int y = 0; y < bitmap.height(); ++y)
        rows.emplace_back(bitmap.row(y), bitmap.row(y) + bitmap.rowBytes());
    return rows;
}

// Lets a case state a 32-bit pixel as the number its masks apply to, rather than as four separate
// bytes.
std::vector<std::uint8_t> le32(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : values)
        BmpFile::put(out, v, 4);
    return out;
}

// Adds no row padding. Three 16-bit pixels make 6 bytes, so a case either lists a fourth value to
// reach 8 or leaves its last row short.
std::vector<std::uint8_t> le16(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> out;
    for (std::uint16_t v : values)
        BmpFile::put(out, v, 2);
    return out;
}

// One file and the picture it must give. The rows run from the top whichever way the file stores
// them, with one index a pixel for Indexed8 and three bytes for Bgr24.
struct DecodeCase {
    std::string name;
    BmpFile file;
    PixelFormat format;
    Rows rows;
    std::vector<PaletteEntry> palette = {}; // the leading entries; the rest must be black
};

// Runs one case through both ways of decoding. The memory result is the one checked in detail; the
// file result only has to equal it.
void expectDecodes(const DecodeCase& c) {
    SCOPED_TRACE(c.name);
    const Bitmap bitmap = decodeBmp(c.file.bytes());
    // A file is read in pieces, not held whole: it decodes the same.
    EXPECT_EQ(test::decodeBmpFromFile(c.file.bytes()), bitmap);
    // A wrong format ends this function before the rows and palette are compared, but the caller's
    // loop still goes on to the next case.
    ASSERT_EQ(bitmap.format(), c.format);
    EXPECT_EQ(rowsOf(bitmap), c.rows);
    if (c.format == PixelFormat::Indexed8) {
        // Checks all 256 entries, so surplus colours are noticed as well as absent ones. With
        // coloursUsed 0x10002 cut to 2, the file still holds four colours, and entry 2 must be
        // black rather than the file's {0, 255, 0}. A case that lists no palette expects 256 black
        // entries.
        for (int i = 0; i < 256; ++i)
            EXPECT_EQ(bitmap.palette()[i],
                      i < int(c.palette.size()) ? c.palette[i] : PaletteEntry{})
                << "entry " << i;
    }
}

// Fields a case leaves out keep the builder's defaults, which these cases rely on for a 40-byte
// header, a single row, 24 bits and no compression. A negative height marks rows stored from the
// top.
TEST(BmpDecoder, DecodesEachUncompressedKind) {
    // Two rows of 9 pixel bytes, each padded with three zeros to a multiple of 4. The cases share
    // it to show that only the sign of the height changes the row order.
    const std::vector<std::uint8_t> bgr3x2 = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0, 0, 0,
                                              11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
    // The row stored first is the bottom one, so it comes last here.
    const Rows bgr3x2BottomUp = {{11, 12, 13, 14, 15, 16, 17, 18, 19}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // Packed indexes start at the high bits: at 2 bits, 0x1B is 00 01 10 11, giving 0, 1, 2, 3,
    // and the top two bits of 0x40 give the fifth pixel, 1. Masked fields are scaled to 0-255 and
    // rounded: 16 of 31 in 0x4210 gives 132, 1 of 63 gives 4, and 512 of 1023 gives 128. With the
    // masks of the last case, 0x11223344 has red 0x44, green 0x33 and blue 0x22, and its alpha
    // 0x11 leaves no trace.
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
        {"2 bits, four colours",
         {.width = 5,
          .height = 2,
          .bitCount = 2,
          .palette = {kFourColours.begin(), kFourColours.end()},
          .pixels = {0x1B, 0x40, 0, 0, 0xE4, 0x80, 0, 0}},
         PixelFormat::Indexed8,
         {{3, 2, 1, 0, 2}, {0, 1, 2, 3, 1}},
         kFourColours},
        {"2 bits grey, OS/2 core header",
         {.headerSize = 12,
          .width = 3,
          .bitCount = 2,
          .palette = {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}},
          .pixels = {0x6C, 0, 0, 0}},
         PixelFormat::Indexed8,
         {{1, 2, 3}},
         {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}},
        {"OS/2 2.x header of 64 bytes, 4 bits",
         {.headerSize = 64,
          .width = 3,
          .bitCount = 4,
          .coloursUsed = 4,
          .palette = {kFourColours.begin(), kFourColours.end()},
          .pixels = {0x12, 0x30, 0, 0}},
         PixelFormat::Indexed8,
         {{1, 2, 3}},
         kFourColours},
        {"OS/2 2.x header of 16 bytes: every colour the pixel data leaves room for",
         {.headerSize = 16,
          .width = 2,
          .bitCount = 8,
          .palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
          .pixels = {2, 1, 0, 0}},
         PixelFormat::Indexed8,
         {{2, 1}},
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}},
        {"OS/2 2.x header of 34 bytes: colours used cut to its low half",
         {.headerSize = 34,
          .width = 2,
          .bitCount = 8,
          .coloursUsed = 0x10002,
          .palette = {kFourColours.begin(), kFourColours.end()},
          .pixels = {3, 1, 0, 0}},
         PixelFormat::Indexed8,
         {{3, 1}},
         {{0, 0, 0}, {255, 0, 0}}},
        {"OS/2 2.x header of 20 bytes, 24 bits",
         {.headerSize = 20, .width = 1, .pixels = {1, 2, 3, 0}},
         PixelFormat::Bgr24,
         {{1, 2, 3}}},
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

// Pixels that a delta or an early end of line passes over must come out as index 0, or as black at
// 24 bits, so the expected rows contain zeros that the streams never mention.
TEST(BmpDecoder, DecodesRunLengths) {
    // The first stream reads: 2 1 is two pixels of index 1; 0 3 1 2 3 0 is three literal pixels
    // and a padding byte; 0 0 ends the bottom row; 0 2 1 1 moves one right and one up; 1 3 sets
    // one pixel; 0 1 ends the bitmap. The move starts from the middle row, so the 3 lands in the
    // top row at x = 1. In RLE4 a run alternates its two nibbles: 5 0x12 gives 1, 2, 1, 2, 1.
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
        {"RLE24 in an OS/2 2.x header: run, absolute with padding, end of line, delta",
         {.headerSize = 64,
          .width = 4,
          .height = 2,
          .bitCount = 24,
          .compression = 4,
          .pixels = {1,  1, 2, 3, 0, 3, 4, 5, 6, 7,  8,  9,  10, 11,
                     12, 0, 0, 0, 0, 2, 2, 0, 2, 20, 21, 22, 0,  1}},
         PixelFormat::Bgr24,
         {{0, 0, 0, 0, 0, 0, 20, 21, 22, 20, 21, 22}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
        {"RLE24 in an OS/2 2.x header of 20 bytes, top-down",
         {.headerSize = 20,
          .width = 2,
          .height = -2,
          .bitCount = 24,
          .compression = 4,
          .pixels = {2, 1, 2, 3, 0, 0, 1, 4, 5, 6, 0, 1}},
         PixelFormat::Bgr24,
         {{1, 2, 3, 1, 2, 3}, {4, 5, 6, 0, 0, 0}}},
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

// Wraps a finished PNG or JPEG stream as the pixel data of a BMP with the default header.
// Compression 5 marks PNG and 4 marks JPEG. The same 4 means RLE24 in the OS/2 2.x cases above, so
// the header size has to be part of that decision.
BmpFile holding(std::vector<std::uint8_t> stream, std::int32_t width, std::int32_t height,
                std::uint32_t compression) {
    return {.width = width,
            .height = height,
            .bitCount = 0,
            .compression = compression,
            .pixels = std::move(stream)};
}

TEST(BmpDecoder, DecodesPngStreams) {
    // Copies the width and height from the PNG description, so the BMP header and the stream agree
    // on the size.
    const auto png = [](const PngFile& file) {
        return holding(file.bytes(), std::int32_t(file.width), std::int32_t(file.height), 5);
    };
    // PNG rows list red first, the expected rows blue first. Palette and grey streams also come
    // out as Bgr24, unlike indexed BMP data: 0x24 is 00 10 01 00, so its three pixels take colours
    // 0, 2 and 1. Where alpha is 0, the stored colour (99, 99, 99) must give way to white.
    const DecodeCase cases[] = {
        {"RGB",
         png({.width = 2, .height = 2, .rows = {{255, 0, 0, 0, 255, 0}, {0, 0, 255, 10, 20, 30}}}),
         PixelFormat::Bgr24,
         {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 30, 20, 10}}},
        {"2-bit palette",
         png({.width = 3,
              .bitDepth = 2,
              .colourType = 3,
              .palette = {1, 2, 3, 4, 5, 6, 7, 8, 9},
              .rows = {{0x24}}}),
         PixelFormat::Bgr24,
         {{3, 2, 1, 9, 8, 7, 6, 5, 4}}},
        {"grey",
         png({.width = 2, .colourType = 0, .rows = {{0, 200}}}),
         PixelFormat::Bgr24,
         {{0, 0, 0, 200, 200, 200}}},
        {"16-bit RGB",
         png({.bitDepth = 16, .rows = {{0xFF, 0xFF, 0, 0, 0xFF, 0xFF}}}),
         PixelFormat::Bgr24,
         {{255, 0, 255}}},
        {"RGBA: transparent shows white",
         png({.width = 2, .colourType = 6, .rows = {{10, 20, 30, 255, 99, 99, 99, 0}}}),
         PixelFormat::Bgr24,
         {{30, 20, 10, 255, 255, 255}}},
        {"grey and alpha",
         png({.width = 2, .colourType = 4, .rows = {{40, 255, 0, 0}}}),
         PixelFormat::Bgr24,
         {{40, 40, 40, 255, 255, 255}}},
    };
    for (const DecodeCase& c : cases)
        expectDecodes(c);
}

// Pictures of several strips, rows padded, stored bottom-up and top-down: 24 and 8 bits are read
// straight into the picture's rows, 1 bit through strips of the file.
TEST(BmpDecoder, AFileOfManyStripsIsReadRowByRowIntoItsPlace) {
    std::uint32_t seed = 7;
    // The multiplication wraps modulo 2^32, and the top byte is taken because the low bits of such
    // a generator repeat after short periods.
    const auto next = [&] { return std::uint8_t((seed = seed * 1664525u + 1013904223u) >> 24); };
    Bitmap colour = Bitmap::uninitialized(1001, 1300, PixelFormat::Bgr24);
    Bitmap indexed = Bitmap::uninitialized(1001, 1300, PixelFormat::Indexed8);
    // Both bitmaps start uninitialized, so their pixels must be filled before anything reads them.
    for (Bitmap* bitmap : {&colour, &indexed})
        for (std::size_t i = 0; i < bitmap->byteSize(); ++i)
            bitmap->data()[i] = next();
    // Each entry differs from the others, so a shifted or shortened palette cannot compare equal.
    for (int i = 0; i < 256; ++i)
        indexed.palette()[i] = {std::uint8_t(i), 0, std::uint8_t(255 - i)};
    for (const Bitmap* bitmap : {&colour, &indexed}) {
        const std::vector<std::uint8_t> bottomUp = test::bmpFile(*bitmap);
        EXPECT_EQ(test::decodeBmpFromFile(bottomUp), *bitmap);
        // The same rows stored from the top.
        BmpFile file{.width = bitmap->width(),
                     .height = -bitmap->height(),
                     .bitCount = std::uint16_t(bitmap->bytesPerPixel() * 8)};
        if (bitmap->format() == PixelFormat::Indexed8)
            file.palette.assign(bitmap->palette().begin(), bitmap->palette().end());
        // Rounds up to a multiple of 4: the 3003 bytes of a colour row become 3004, the 1001 of an
        // indexed row 1004. A width of 1001 was needed for both kinds to have padding.
        const std::size_t stride = (bitmap->rowBytes() + 3) / 4 * 4;
        for (int y = 0; y < bitmap->height(); ++y) {
            file.pixels.insert(file.pixels.end(), bitmap->row(y),
                               bitmap->row(y) + bitmap->rowBytes());
            // Appends the zero padding, 1 byte for a colour row and 3 for an indexed one. Without
            // it each later row would be read from too early an offset.
            file.pixels.resize(file.pixels.size() + stride - bitmap->rowBytes());
        }
        EXPECT_EQ(test::decodeBmpFromFile(file.bytes()), *bitmap);
    }
    // One bit a pixel, 9000 wide: 1128 bytes a row, two strips.
    BmpFile bits{.width = 9000, .height = 1000, .bitCount = 1, .palette = kFourColours};
    // 9000 pixels fill 1125 bytes, so the last 3 of each 1128 are padding.
    bits.pixels.resize(std::size_t(1128) * 1000);
    // The padding gets random bytes too; none of them may reach the picture.
    for (std::uint8_t& byte : bits.pixels)
        byte = next();
    const Bitmap fromFile = test::decodeBmpFromFile(bits.bytes());
    // There is no source bitmap here, so the decode from memory serves as the reference.
    EXPECT_EQ(fromFile, decodeBmp(bits.bytes()));
    // The file is stored bottom-up, so file row 700 is picture row 299.
    const int y = 1000 - 1 - 700; // file row 700, in the second strip
    // Checks one pixel straight against the file bytes, independently of both decoding paths.
    // Pixel 9 is in byte 1 of its row, second bit from the top, hence the shift by 6.
    EXPECT_EQ(fromFile.row(y)[9], (bits.pixels[700 * 1128 + 1] >> 6) & 1);
}

TEST(BmpDecoder, DecodesAJpegStream) {
    // Two flat grey halves along a block edge, which the JPEG keeps within a step or two.
    Bitmap picture(16, 8, PixelFormat::Bgr24);
    // The edge falls at x = 8, between two 8-pixel blocks, so each block is flat and loses almost
    // nothing in coding.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16 * 3; ++x)
            picture.row(y)[x] = x < 8 * 3 ? 60 : 200;
    const std::vector<std::uint8_t> jpeg = encodeJpeg(picture, 100);
    // The BMP wrapper must not change the result, so the wrapped stream has to match this decode
    // exactly.
    const Bitmap direct = decodeJpeg(jpeg);

    // The header's bit count may be 0 or 24 for the same stream, and a height of -8 must still
    // give a picture of 8 rows.
    struct Case {
        std::string name;
        std::int32_t height;
        std::uint16_t bitCount;
    } cases[] = {{"bit count 0", 8, 0}, {"bit count 24", 8, 24}, {"top-down", -8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpFile file = holding(jpeg, 16, c.height, 4);
        // Replaces the 0 that holding sets.
        file.bitCount = c.bitCount;
        const Bitmap bitmap = decodeBmp(file.bytes());
        // These checks end the whole test on a mismatch, because the loops below index 8 rows of
        // 16 three-byte pixels without looking at the size again.
        ASSERT_EQ(bitmap.format(), PixelFormat::Bgr24);
        ASSERT_EQ(bitmap.width(), 16);
        ASSERT_EQ(bitmap.height(), 8);
        EXPECT_TRUE(bitmap == direct);
        // Compares with the picture before coding as well, since equality with the direct decode
        // would not show an error that both share. The tolerance of 2 allows for JPEG rounding.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16 * 3; ++x)
                EXPECT_LE(std::abs(bitmap.row(y)[x] - picture.row(y)[x]), 2)
                    << "row " << y << " byte " << x;
    }
}

} // namespace
} // namespace pix
