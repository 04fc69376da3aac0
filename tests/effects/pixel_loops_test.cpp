/*
 * Runs each effect on a copy of many small generated pictures and compares the bytes with a simple
 * reference loop written in the test. The pictures come from pictures(), in pairs of evenly spread
 * noise and pure 0 or 255 bytes, and most comparisons end in expectSame. For the running blurs the
 * reference also fixes the order of the pixels, since each result feeds the next. One further test
 * puts every 24-bit colour through makeMonochrome256.
 */
#include "effects/colour_component.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/running_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// The vectorised and interleaved effect loops against plain per-pixel rules, on sizes around
// the vector widths and on one-pixel-wide and one-pixel-high pictures.

namespace pix {
namespace {

// One below, at and one above 16, 32 and 48, so a loop taking sixteen pixels at a time ends with
// no remainder, the smallest and the largest.
const int kWidths[] = {1, 2, 3, 5, 15, 16, 17, 31, 32, 33, 47, 48, 49, 97};
const int kHeights[] = {1, 2, 3, 4, 5, 7};

// The same seed gives the same picture, so a failure can be repeated. The bitmap starts
// uninitialized, so the loop has to write every byte. It takes the top eight bits because the low
// bits of such a generator repeat after short periods.
Bitmap noise(int width, int height, std::uint32_t seed) {
    Bitmap image = Bitmap::uninitialized(width, height, PixelFormat::Bgr24);
    for (std::size_t i = 0; i < image.byteSize(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        image.data()[i] = std::uint8_t(seed >> 24);
    }
    return image;
}

// Brightest and darkest bytes, where clamping and the largest sums occur.
Bitmap extremes(int width, int height, std::uint32_t seed) {
    Bitmap image = noise(width, height, seed);
    // A byte of 63 becomes 0 and one of 64 becomes 255, so roughly a quarter of the bytes are
    // dark.
    for (std::size_t i = 0; i < image.byteSize(); ++i)
        image.data()[i] = image.data()[i] < 64 ? 0 : 255;
    return image;
}

// 14 widths, 6 heights and two kinds make 168 pictures, each from its own seed. They are built
// anew on every call.
std::vector<Bitmap> pictures() {
    std::vector<Bitmap> all;
    std::uint32_t seed = 1;
    for (int height : kHeights)
        for (int width : kWidths) {
            all.push_back(noise(width, height, ++seed));
            all.push_back(extremes(width, height, ++seed));
        }
    return all;
}

// Points at the blue byte of a pixel; green and red follow.
std::uint8_t* at(Bitmap& image, int x, int y) {
    return image.row(y) + 3 * std::size_t(x);
}

// One expectation covers the whole picture, so a broken loop reports once per picture and not once
// per byte. The width assertion leaves only this helper, and the calling test goes on.
void expectSame(const Bitmap& expected, const Bitmap& actual, const char* what) {
    ASSERT_EQ(expected.width(), actual.width());
    const bool same =
        std::equal(expected.data(), expected.data() + expected.byteSize(), actual.data());
    EXPECT_TRUE(same) << what << " on " << expected.width() << " x " << expected.height();
}

TEST(PixelLoops, ComponentAddMatchesClampedSum) {
    for (int delta : {-255, -100, -1, 1, 37, 255})
        for (const Bitmap& original : pictures()) {
            for (ColorChannel channel :
                 {ColorChannel::Blue, ColorChannel::Green, ColorChannel::Red, ColorChannel::All}) {
                Bitmap expected = original;
                for (std::size_t i = 0; i < expected.byteSize(); ++i) {
                    const ColorChannel byteChannel[3] = {ColorChannel::Blue, ColorChannel::Green,
                                                         ColorChannel::Red};
                    // Finding the channel from i % 3 relies on rows of exactly 3 * width bytes.
                    // With padding, say 16 bytes for a width of 5, the channels would shift from
                    // row to row.
                    const bool own = channel == ColorChannel::All || byteChannel[i % 3] == channel;
                    if (own)
                        expected.data()[i] =
                            std::uint8_t(std::clamp(expected.data()[i] + delta, 0, 255));
                }
                Bitmap actual = original;
                changeColorComponent(actual, ComponentMode::AddValue, channel, delta);
                expectSame(expected, actual, "component add");
            }
        }
}

TEST(PixelLoops, MonochromesMatchTheirWeights) {
    for (const Bitmap& original : pictures()) {
        Bitmap expected24 = original;
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) {
                std::uint8_t* p = at(expected24, x, y);
                // Computed before the bytes are overwritten, and truncated: red 10, green 20, blue
                // 30 give 1810 / 100 = 18.
                const int grey = (30 * p[2] + 59 * p[1] + 11 * p[0]) / 100;
                p[0] = p[1] = p[2] = std::uint8_t(grey);
            }
        Bitmap actual24 = original;
        makeMonochrome24(actual24);
        expectSame(expected24, actual24, "monochrome 24");

        const Bitmap grey = makeMonochrome256(original);
        bool same = true;
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) {
                const std::uint8_t* p = original.row(y) + 3 * x;
                same = same && grey.row(y)[x] == (114 * p[0] + 587 * p[1] + 299 * p[2]) / 1000;
            }
        EXPECT_TRUE(same) << "monochrome 256 on " << original.width() << " x " << original.height();
    }
}

TEST(PixelLoops, Monochrome256OfEveryColour) {
    // 4096 x 4096 is 2^24 pixels, one for each colour. The pixel's index is the colour itself,
    // with blue in the low byte: index 0x010203 has red 1, green 2 and blue 3.
    Bitmap all = Bitmap::uninitialized(4096, 4096, PixelFormat::Bgr24);
    for (std::uint32_t colour = 0; colour < (1u << 24); ++colour) {
        std::uint8_t* p = all.data() + 3 * std::size_t(colour);
        p[0] = std::uint8_t(colour);
        p[1] = std::uint8_t(colour >> 8);
        p[2] = std::uint8_t(colour >> 16);
    }
    const Bitmap grey = makeMonochrome256(all);
    // Mismatches are counted and checked once, which avoids some 16 million separate expectations.
    std::uint32_t wrong = 0;
    for (std::uint32_t colour = 0; colour < (1u << 24); ++colour) {
        const std::uint32_t b = colour & 255, g = (colour >> 8) & 255, r = colour >> 16;
        wrong += grey.data()[colour] != (114 * b + 587 * g + 299 * r) / 1000;
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(PixelLoops, GraphPaperMatchesLineRule) {
    // Cells 15 and 16 give pitches of 16 and 17, so lines fall in step with groups of sixteen
    // pixels or drift across them. At 255 only row 0 and column 0 carry a line.
    for (int cell : {1, 2, 5, 15, 16, 255})
        for (const Bitmap& original : pictures()) {
            Bitmap expected = original;
            for (int y = 0; y < original.height(); ++y)
                for (int x = 0; x < original.width(); ++x)
                    if (y % (cell + 1) == 0 || x % (cell + 1) == 0)
                        at(expected, x, y)[1] = 0;
            Bitmap actual = original;
            drawGraphPaper(actual, GridStyle::NoGreen, cell);
            expectSame(expected, actual, "graph paper");
        }
}

TEST(PixelLoops, MosaicMatchesBlockMeans) {
    for (int block : {2, 3, 5, 16, 64})
        for (const Bitmap& original : pictures()) {
            Bitmap expected = original;
            const int w = original.width(), h = original.height();
            for (int y0 = 0; y0 < h; y0 += block)
                for (int x0 = 0; x0 < w; x0 += block) {
                    // Blocks at the right and lower edges are cut to the picture, and the mean
                    // divides by the pixels really there: width 5 with block 3 has blocks 3 and 2
                    // columns wide.
                    const int x1 = std::min(x0 + block, w), y1 = std::min(y0 + block, h);
                    for (int c = 0; c < 3; ++c) {
                        int sum = 0;
                        for (int y = y0; y < y1; ++y)
                            for (int x = x0; x < x1; ++x)
                                sum += at(expected, x, y)[c];
                        // Working in place is sound because a block is summed completely before it
                        // is painted, and blocks do not overlap.
                        const int mean = sum / ((x1 - x0) * (y1 - y0));
                        for (int y = y0; y < y1; ++y)
                            for (int x = x0; x < x1; ++x)
                                at(expected, x, y)[c] = std::uint8_t(mean);
                    }
                }
            Bitmap actual = original;
            mosaic(actual, block);
            expectSame(expected, actual, "mosaic");
        }
}

// Rows from the top, pixels from the left, each new value written at once: left and upper
// neighbours are the changed ones. of(S, n) turns the sum of the n values taken into the new
// value.
void runningReference(Bitmap& image, bool vertical, int (*of)(int, int)) {
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = at(image, x, y)[c], n = 1;
                // Neighbours outside the picture are left out of both sum and count. With vertical
                // set, a pixel inside has n = 5 and a corner of a picture at least 2 x 2 has n =
                // 3.
                const auto take = [&](int nx, int ny) {
                    if (nx >= 0 && nx < w && ny >= 0 && ny < h) {
                        sum += at(image, nx, ny)[c];
                        ++n;
                    }
                };
                take(x - 1, y);
                take(x + 1, y);
                if (vertical) {
                    take(x, y - 1);
                    take(x, y + 1);
                }
                // Writing straight into the picture makes the order matter. A row of 0, 90, 0
                // without vertical neighbours and with s / n becomes 45, 45, 22; from the old
                // values alone the middle would be 30.
                at(image, x, y)[c] = std::uint8_t(of(sum, n));
            }
}

TEST(PixelLoops, RunningBlursMatchTheirOrder) {
    struct Blur {
        const char* name;
        void (*effect)(Bitmap&);
        bool vertical;
        int (*of)(int, int);
    };
    // For a pixel inside an area of 100, s is 500 and n is 5: strong gives 100, dark cloud 500 / 6
    // = 83 and flash 1000 / 9 = 111. Flash needs the cap, since at 255 it would reach 283.
    const Blur blurs[] = {
        {"weak", blurWeak, false, [](int s, int n) { return s / n; }},
        {"strong", blurStrong, true, [](int s, int n) { return s / n; }},
        {"dark cloud", darkCloud, true, [](int s, int n) { return s / (n + 1); }},
        {"flash", flash, true, [](int s, int n) { return std::min(2 * s / (2 * n - 1), 255); }},
    };
    for (const Blur& blur : blurs)
        for (const Bitmap& original : pictures()) {
            // The weak blur looks only left and right, so it still runs on pictures one pixel
            // high.
            if (blur.vertical && original.height() == 1)
                continue; // refused: no row below the top row
            Bitmap expected = original;
            runningReference(expected, blur.vertical, blur.of);
            Bitmap actual = original;
            blur.effect(actual);
            expectSame(expected, actual, blur.name);
        }
}

} // namespace
} // namespace pix
