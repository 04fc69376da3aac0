/*
 * Checks nearest-pixel stretching and the conversion to grey on pictures of a few pixels with
 * results worked out by hand. The stretch tests use pixel values that tell where a pixel came
 * from, so a wrong source row or column shows directly in the result.
 */
#include "image/grey.h"
#include "image/stretch.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// A 3 x 2 picture whose pixel (x, y) has blue x, green y, red 7.
Bitmap numberedPicture() {
    Bitmap bitmap(3, 2, PixelFormat::Bgr24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* pixel = bitmap.row(y) + 3 * x;
            pixel[0] = std::uint8_t(x);
            pixel[1] = std::uint8_t(y);
            pixel[2] = 7;
        }
    return bitmap;
}

TEST(StretchNearest, RepeatsAndDropsRowsAndColumns) {
    // The lists follow target position times source size divided by target size, rounded down.
    // From width 3 to width 2, column 1 comes from 1 * 3 / 2 = 1, so source column 2 is dropped.
    struct Case {
        int width, height;
        std::vector<int> columns, rows; // expected source column and row of each pixel
    } cases[] = {
        {6, 4, {0, 0, 1, 1, 2, 2}, {0, 0, 1, 1}},
        {2, 1, {0, 1}, {0}},
        {1, 3, {0}, {0, 0, 1}},
        {3, 2, {0, 1, 2}, {0, 1}},
    };
    const Bitmap source = numberedPicture();
    for (const Case& c : cases) {
        const Bitmap result = stretchNearest(source, c.width, c.height);
        ASSERT_EQ(result.width(), c.width);
        ASSERT_EQ(result.height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* pixel = result.row(y) + 3 * x;
                EXPECT_EQ(pixel[0], c.columns[x]) << c.width << "x" << c.height;
                EXPECT_EQ(pixel[1], c.rows[y]) << c.width << "x" << c.height;
                EXPECT_EQ(pixel[2], 7);
            }
    }
}

TEST(StretchNearest, ExpandsAnIndexedPictureThroughItsPalette) {
    Bitmap source(2, 1, PixelFormat::Indexed8);
    // Two entries away from the start of the palette, so index values copied straight through, 5
    // and 9, could not pass for colours.
    source.palette()[5] = {1, 2, 3};
    source.palette()[9] = {4, 5, 6};
    source.row(0)[0] = 5;
    source.row(0)[1] = 9;
    const Bitmap result = stretchNearest(source, 2, 1);
    ASSERT_EQ(result.format(), PixelFormat::Bgr24);
    EXPECT_EQ(std::vector<int>(result.row(0), result.row(0) + 6),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(GreyImage, WeighsTheComponentsAndTruncates) {
    Bitmap source(4, 1, PixelFormat::Bgr24);
    // White, red, green and blue, as the bytes are in blue, green, red order. Green decides
    // between truncating and rounding: 149.685 must give 149, not 150.
    const std::uint8_t pixels[] = {255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0};
    std::copy(std::begin(pixels), std::end(pixels), source.row(0));
    const Bitmap grey = greyImage(source);
    ASSERT_EQ(grey.format(), PixelFormat::Indexed8);
    // 1000*255/1000, 299*255/1000 = 76.245, 587*255/1000 = 149.685, 114*255/1000 = 29.07
    EXPECT_EQ(std::vector<int>(grey.row(0), grey.row(0) + 4), (std::vector<int>{255, 76, 149, 29}));
    EXPECT_EQ(grey.palette(), greyPalette());
}

} // namespace
} // namespace pix
