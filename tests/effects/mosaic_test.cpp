#include "base/error.h"
#include "effects/effect_pictures.h"
#include "effects/exact_divider.h"
#include "effects/mosaic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace pix {
namespace {

using test::pixelAt;
using test::Rgb;

// Pixel (x, y) has red x, green y and blue 7.
Bitmap coordinates(int width, int height) {
    Bitmap image(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            test::setPixel(image, x, y, {x, y, 7});
    return image;
}

TEST(Mosaic, PaintsNarrowerAndLowerEdgeBlocksInTheirAverage) {
    Bitmap image = coordinates(12, 7);
    mosaic(image, 5);
    // Block columns 0-4, 5-9, 10-11 (means 2, 7, 10.5); block rows 0-4, 5-6 (2, 5.5).
    const int columnMean[] = {2, 7, 10};
    const int rowMean[] = {2, 5};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(pixelAt(image, x, y), (Rgb{columnMean[x / 5], rowMean[y / 5], 7}))
                << x << "," << y;
}

TEST(Mosaic, TruncatesTheAverage) {
    Bitmap image = test::greys(3, 1, {1, 2, 9});
    mosaic(image, 2);
    EXPECT_EQ(test::pixelsOf(image), test::pixelsOf(test::greys(3, 1, {1, 1, 9})));
}

TEST(Mosaic, BlockOfOneKeepsAndLargestBlockCoversThePicture) {
    const Bitmap source = coordinates(100, 80);
    Bitmap same = source;
    mosaic(same, 1);
    EXPECT_EQ(same, source);
    Bitmap whole = source;
    mosaic(whole, 255);
    // Means 49.5 and 39.5.
    EXPECT_EQ(test::pixelsOf(whole), test::pixelsOf(test::uniform(100, 80, {49, 39, 7})));
}

// Each pixel's block averaged the plain way, one block at a time.
Bitmap referenceMosaic(const Bitmap& source, int blockSize) {
    Bitmap result(source.width(), source.height(), PixelFormat::Bgr24);
    for (int y0 = 0; y0 < source.height(); y0 += blockSize)
        for (int x0 = 0; x0 < source.width(); x0 += blockSize) {
            const int x1 = std::min(x0 + blockSize, source.width());
            const int y1 = std::min(y0 + blockSize, source.height());
            const int count = (x1 - x0) * (y1 - y0);
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        sum += source.row(y)[3 * x + c];
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x)
                        result.row(y)[3 * x + c] = std::uint8_t(sum / count);
            }
        }
    return result;
}

TEST(Mosaic, MatchesThePlainAverageForEveryBlockWidthAndEdge) {
    // Widths around the vector loops' periods and odd heights give every kind of edge block;
    // values near 255 reach the largest sums.
    std::uint32_t seed = 7;
    for (const auto& [width, height] : {std::pair{97, 23}, std::pair{300, 17}, std::pair{5, 9}}) {
        Bitmap source(width, height, PixelFormat::Bgr24);
        for (std::size_t i = 0; i < source.byteSize(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            source.data()[i] = seed >> 31 ? 255 : std::uint8_t(seed >> 23);
        }
        for (int blockSize : {2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 96, 255}) {
            Bitmap image = source;
            mosaic(image, blockSize);
            ASSERT_EQ(image, referenceMosaic(source, blockSize))
                << width << "x" << height << " block " << blockSize;
        }
    }
}

TEST(Mosaic, RefusesBlockSizesOutside1To255) {
    Bitmap image = coordinates(3, 3);
    EXPECT_THROW(mosaic(image, 0), Error);
    EXPECT_THROW(mosaic(image, 256), Error);
    EXPECT_EQ(image, coordinates(3, 3));
}

} // namespace
} // namespace pix

namespace pix {
namespace {

TEST(ExactDivider, MatchesDivisionAtEveryQuotientBoundary) {
    // The block sums reach 255 x 255 x 255; every divisor a block can have, at the values
    // where truncated quotients change, and at the top of the range.
    constexpr std::uint32_t kTop = (1u << 24) - 1;
    for (std::uint32_t divisor = 1; divisor <= 65535; ++divisor) {
        const ExactDivider divide(divisor);
        for (std::uint32_t value :
             {kTop, kTop - divisor, kTop / divisor * divisor, kTop / divisor * divisor - 1,
              divisor - 1, divisor, divisor + 1, 0u}) {
            if (value > kTop)
                continue;
            ASSERT_EQ(divide(value), value / divisor) << value << " / " << divisor;
        }
    }
}

} // namespace
} // namespace pix
