/*
 * Checks the bytes test::bmpFile makes of a Bitmap in two ways. The layout tests compare a small
 * picture, in which each byte tells its row and place, with a file written out by hand, so a wrong
 * header field, row order or padding shows. The round trip gives the file to decodeBmp and
 * compares pictures, which covers widths the fixed layouts don't.
 */
#include "base/error.h"
#include "image/bmp_codec.h"
#include "support/bmp_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace pix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 3 x 2 picture whose bytes count up from 1 in the top row and from 11 in the bottom row.
Bitmap countingPicture(PixelFormat format) {
    Bitmap bitmap(3, 2, format);
    for (int y = 0; y < 2; ++y)
        for (std::size_t i = 0; i < bitmap.rowBytes(); ++i)
            bitmap.row(y)[i] = std::uint8_t(10 * y + 1 + i);
    return bitmap;
}

Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to) {
    return Bytes(bytes.begin() + from, bytes.begin() + to);
}

TEST(BmpEncoder, Writes24BitLayout) {
    const Bytes expected = {
        'B', 'M', 78, 0,  0,  0,  0,  0,  0,  0, 54, 0, 0, 0, // file size 54 + 2 x 12, pixels at 54
        40,  0,   0,  0,  3,  0,  0,  0,  2,  0, 0,  0,       // header size, width, height
        1,   0,   24, 0,  0,  0,  0,  0,  24, 0, 0,  0,       // planes, bits, BI_RGB, image size
        0,   0,   0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 0, 0, 0, 0, // resolution, colours
        11,  12,  13, 14, 15, 16, 17, 18, 19, 0, 0,  0, // bottom row first, padded to 12
        1,   2,   3,  4,  5,  6,  7,  8,  9,  0, 0,  0,
    };
    EXPECT_EQ(test::bmpFile(countingPicture(PixelFormat::Bgr24)), expected);
}

TEST(BmpEncoder, Writes8BitLayoutWithColourTable) {
    Bitmap bitmap = countingPicture(PixelFormat::Indexed8);
    bitmap.palette()[0] = {1, 2, 3};
    bitmap.palette()[255] = {4, 5, 6};
    const Bytes bytes = test::bmpFile(bitmap);

    const Bytes headers = {
        'B', 'M', 0x3E, 4, 0, 0, 0, 0, 0, 0, 0x36, 4, 0, 0, // 1086 bytes, pixels at 1078
        40,  0,   0,    0, 3, 0, 0, 0, 2, 0, 0,    0, 1, 0, 8, 0,
        0,   0,   0,    0, 8, 0, 0, 0, // image size 2 x 4
        0,   0,   0,    0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0,
    };
    // Fatal on a mismatch, because slice checks no bounds and the lines below read up to byte
    // 1086.
    ASSERT_EQ(bytes.size(), 1086u);
    EXPECT_EQ(slice(bytes, 0, 54), headers);
    // An entry takes four bytes, so entry 255 starts at 255 x 4 = 1020. The fourth byte and the
    // entries the test never set must be 0.
    Bytes table(1024, 0);
    table[0] = 1, table[1] = 2, table[2] = 3;
    table[1020] = 4, table[1021] = 5, table[1022] = 6;
    EXPECT_EQ(slice(bytes, 54, 1078), table);
    EXPECT_EQ(slice(bytes, 1078, 1086), (Bytes{11, 12, 13, 0, 1, 2, 3, 0}));
}

TEST(BmpEncoder, RoundTripsThroughTheDecoder) {
    // Rows are padded to four bytes. These widths leave 1, 2, 3, 0 and 1 bytes of padding at 24
    // bits and 3, 2, 1, 0 and 3 at 8 bits, so each possible amount occurs in both formats.
    for (int width : {1, 2, 3, 4, 5}) {
        Bitmap colour(width, 3, PixelFormat::Bgr24);
        Bitmap grey(width, 3, PixelFormat::Indexed8);
        grey.palette() = greyPalette();
        for (int y = 0; y < 3; ++y) {
            for (std::size_t i = 0; i < colour.rowBytes(); ++i)
                colour.row(y)[i] = std::uint8_t(37 * y + 5 * i + 1);
            for (int x = 0; x < width; ++x)
                grey.row(y)[x] = std::uint8_t(90 * y + x);
        }
        EXPECT_EQ(decodeBmp(test::bmpFile(colour)), colour) << width;
        EXPECT_EQ(decodeBmp(test::bmpFile(grey)), grey) << width;
    }
}

TEST(BmpEncoder, RefusesAnEmptyPicture) {
    EXPECT_THROW(test::bmpFile(Bitmap(0, 0, PixelFormat::Bgr24)), Error);
}

} // namespace
} // namespace pix
