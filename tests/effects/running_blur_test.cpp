/*
 * Checks the four effects blurWeak, blurStrong, darkCloud and flash, which change a picture in
 * place, so a pixel's left and upper neighbours already hold new values when its own is worked
 * out. A table pairs small grey pictures with expected results, while plainRunningBlur models the
 * same rules one value at a time and supplies the expected result for pseudo-random pictures,
 * which the effects must match exactly. The remaining tests cover the separation of components, a
 * second run on the same picture, and pictures one pixel high, which the three vertical effects
 * refuse.
 */
#include "base/error.h"
#include "effects/effect_pictures.h"
#include "effects/running_blur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace pix {
namespace {

using test::greys;
using test::pixelsOf;
using test::Rgb;

struct Case {
    const char* name;
    std::function<void(Bitmap&)> effect;
    int width, height;
    std::vector<int> before, after; // one value for all three components, rows from the top
};

// Worked through for "weak row", 0 90 0 90: the first pixel takes (0 + 90) / 2 = 45, the second
// (90 + 45 + 0) / 3 = 45, the third (0 + 45 + 90) / 3 = 45 and the last (90 + 45) / 2 = 67,
// rounded down. Reading the old left neighbour instead would give 30 for the second pixel.
TEST(RunningBlur, TakesChangedLeftAndUpperNeighbours) {
    const Case cases[] = {
        {"weak row", blurWeak, 4, 1, {0, 90, 0, 90}, {45, 45, 45, 67}},
        {"weak two wide", blurWeak, 2, 2, {10, 31, 10, 31}, {20, 25, 20, 25}},
        {"weak one wide", blurWeak, 1, 3, {10, 20, 60}, {10, 20, 60}},
        {"strong 3x2", blurStrong, 3, 2, {0, 30, 60, 90, 120, 150}, {40, 62, 90, 83, 103, 114}},
        {"strong uniform", blurStrong, 3, 3, std::vector<int>(9, 77), std::vector<int>(9, 77)},
        {"strong one wide", blurStrong, 1, 3, {10, 20, 60}, {15, 31, 45}},
        {"dark cloud",
         darkCloud,
         3,
         3,
         std::vector<int>(9, 200),
         {150, 150, 137, 150, 150, 137, 137, 137, 118}},
        {"dark cloud black", darkCloud, 3, 3, std::vector<int>(9, 0), std::vector<int>(9, 0)},
        {"dark cloud one wide", darkCloud, 1, 3, {90, 90, 90}, {60, 60, 50}},
        {"flash",
         flash,
         3,
         3,
         std::vector<int>(9, 100),
         {120, 120, 128, 120, 120, 128, 128, 128, 142}},
        {"flash black", flash, 3, 3, std::vector<int>(9, 0), std::vector<int>(9, 0)},
        // 1200 / 5 = 240, then 256 held to 255, which feeds its neighbours as 255.
        {"flash held to 255", flash, 2, 2, {200, 200, 200, 200}, {240, 255, 255, 255}},
        {"flash white", flash, 3, 3, std::vector<int>(9, 255), std::vector<int>(9, 255)},
        {"flash one wide", flash, 1, 3, {90, 90, 90}, {120, 120, 140}},
    };
    for (const Case& c : cases) {
        Bitmap image = greys(c.width, c.height, c.before);
        c.effect(image);
        EXPECT_EQ(pixelsOf(image), pixelsOf(greys(c.width, c.height, c.after))) << c.name;
    }
}

// The effects as their contract reads, one value at a time: rule(S, n) for the sum S of the n
// neighbours taken, each new value written at once.
Bitmap plainRunningBlur(Bitmap image, bool vertical, unsigned (*rule)(unsigned, unsigned)) {
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0, count = 0;
                // Neighbours outside the picture add nothing to the sum or the count, so with
                // vertical set and both sides above one, n is 3 in a corner, 4 on an edge and 5
                // inside.
                const auto take = [&](int px, int py) {
                    if (px >= 0 && px < width && py >= 0 && py < height) {
                        sum += image.row(py)[3 * px + c];
                        ++count;
                    }
                };
                take(x, y);
                take(x - 1, y);
                take(x + 1, y);
                if (vertical) {
                    take(x, y - 1);
                    take(x, y + 1);
                }
                // The next pixels read this value through take, so the scan must run left to right
                // and top to bottom. The cast loses nothing, because the rules used here give at
                // most 255.
                image.row(y)[3 * x + c] = std::uint8_t(rule(sum, count));
            }
    return image;
}

TEST(RunningBlur, MatchesTheValueByValueRulesOnNoise) {
    struct Effect {
        const char* name;
        void (*run)(Bitmap&);
        bool vertical;
        unsigned (*rule)(unsigned, unsigned);
    } effects[] = {
        {"weak", blurWeak, false, [](unsigned s, unsigned n) { return s / n; }},
        {"strong", blurStrong, true, [](unsigned s, unsigned n) { return s / n; }},
        {"dark cloud", darkCloud, true, [](unsigned s, unsigned n) { return s / (n + 1); }},
        {"flash", flash, true,
         [](unsigned s, unsigned n) { return std::min(2 * s / (2 * n - 1), 255u); }},
    };
    std::uint32_t seed = 3;
    // Eight rows and more run in vector lanes, the rest of the rows one or two at a time.
    for (const auto& [width, height] :
         {std::pair{37, 7}, std::pair{1, 5}, std::pair{6, 2}, std::pair{2, 8}, std::pair{41, 19},
          std::pair{9, 33}, std::pair{1, 9}}) {
        Bitmap source(width, height, PixelFormat::Bgr24);
        // The generator wraps modulo 2^32. Its top bit turns about half of the bytes into 255,
        // which drives flash into its limit: three values of 255 give 1530 / 5 = 306, held to 255.
        for (std::size_t i = 0; i < source.byteSize(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            source.data()[i] = seed >> 31 ? 255 : std::uint8_t(seed >> 23);
        }
        for (const Effect& effect : effects) {
            Bitmap image = source;
            effect.run(image);
            EXPECT_EQ(image, plainRunningBlur(source, effect.vertical, effect.rule))
                << effect.name << " " << width << "x" << height;
        }
    }
}

TEST(RunningBlur, BlursEachComponentOnItsOwn) {
    // Blue carries the row 0, 90, 0, 90; green and red stay level.
    Bitmap image = test::picture(4, 1, {{5, 50, 0}, {5, 50, 90}, {5, 50, 0}, {5, 50, 90}});
    blurWeak(image);
    EXPECT_EQ(pixelsOf(image),
              (std::vector<Rgb>{{5, 50, 45}, {5, 50, 45}, {5, 50, 45}, {5, 50, 67}}));
}

TEST(RunningBlur, DarkCloudDarkensTheCornerEachTime) {
    Bitmap image = greys(3, 3, std::vector<int>(9, 200));
    darkCloud(image);
    darkCloud(image);
    EXPECT_EQ(test::pixelAt(image, 0, 0), (Rgb{112, 112, 112})); // 150 * 3 div 4
}

// Comparing with the original after the throw shows that the height is checked before a pixel is
// written. The weak effect reads its own row alone, so it still works at this height.
TEST(RunningBlur, OnePixelHighFailsWithoutChangeUnderTheVerticalEffects) {
    const Bitmap original = greys(3, 1, {10, 50, 90});
    for (auto effect : {blurStrong, darkCloud, flash}) {
        Bitmap image = original;
        EXPECT_THROW(effect(image), Error);
        EXPECT_EQ(image, original);
    }
    Bitmap weak = original;
    blurWeak(weak);
    EXPECT_EQ(pixelsOf(weak), pixelsOf(greys(3, 1, {30, 56, 73})));
}

} // namespace
} // namespace pix
