/*
 * Checks that addFrame adds an amount to the pixels in a band along the picture's edges, clamps
 * the sums and leaves the inside alone. The expected inner rectangle is written out by hand in
 * each case, so the test does not repeat the routine's own arithmetic.
 */
#include "base/error.h"
#include "effects/effect_pictures.h"
#include "effects/frame.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

using test::pixelAt;
using test::Rgb;

TEST(Frame, ChangesABandAlongTheFourEdges) {
    struct Case {
        int width, height, band, delta;
        Rgb before, inBand;
        // Half-open ranges: 9 x 7 with band 2 keeps columns 2 to 6 and rows 2 to 4. Four zeros
        // make an empty rectangle, so every pixel counts as band.
        int left, right, top, bottom; // the first inner column and row, and the ones after
    } cases[] = {
        {100, 80, 10, -255, {10, 128, 255}, {0, 0, 0}, 10, 90, 10, 70},
        {9, 7, 2, 100, {200, 100, 0}, {255, 200, 100}, 2, 7, 2, 5},
        {9, 7, 3, -40, {200, 30, 40}, {160, 0, 0}, 3, 6, 3, 4},
        // The bands meet: every pixel changes.
        {6, 20, 3, 5, {1, 2, 3}, {6, 7, 8}, 0, 0, 0, 0},
        {400, 400, 300, 5, {1, 2, 3}, {6, 7, 8}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Bitmap image = test::uniform(c.width, c.height, c.before);
        addFrame(image, c.band, c.delta);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool inner = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(pixelAt(image, x, y), inner ? c.before : c.inBand)
                    << c.width << "x" << c.height << " band " << c.band << " at " << x << "," << y;
            }
    }
}

TEST(Frame, RefusesWidthAndAmountOutOfRange) {
    Bitmap image = test::uniform(3, 3, {1, 2, 3});
    EXPECT_THROW(addFrame(image, 0, 10), Error);
    EXPECT_THROW(addFrame(image, 501, 10), Error);
    EXPECT_THROW(addFrame(image, 1, 256), Error);
    // Refused arguments must leave the pixels untouched.
    EXPECT_EQ(pixelAt(image, 0, 0), (Rgb{1, 2, 3}));
}

} // namespace
} // namespace pix
