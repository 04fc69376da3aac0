/*
 * Checks where drawGraphPaper puts its lines, what each style does to the pixels on them, and
 * which cell sizes it refuses. Lines start at row and column 0 and repeat every cell + 1 pixels,
 * so the cell size counts the free pixels between two lines.
 */
#include "base/error.h"
#include "effects/effect_pictures.h"
#include "effects/graph_paper.h"

#include <gtest/gtest.h>

#include <set>

namespace pix {
namespace {

using test::pixelAt;
using test::Rgb;

TEST(GraphPaper, DrawsLinesOnTheRowsAndColumnsOfEachPitch) {
    struct Case {
        int size, cell;
        std::set<int> lines; // rows and columns that carry a line
    } cases[] = {
        {5, 1, {0, 2, 4}},
        {9, 3, {0, 4, 8}},
        {10, 3, {0, 4, 8}},
        {4, 255, {0}},
    };
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    for (const Case& c : cases) {
        Bitmap image = test::uniform(c.size, c.size, white);
        drawGraphPaper(image, GridStyle::Black, c.cell);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const bool line = c.lines.count(x) != 0 || c.lines.count(y) != 0;
                ASSERT_EQ(pixelAt(image, x, y), line ? black : white)
                    << c.size << " cell " << c.cell << " at " << x << "," << y;
            }
    }
}

TEST(GraphPaper, EachStyleChangesTheLinePixels) {
    struct Case {
        GridStyle style;
        Rgb line;
    } cases[] = {
        {GridStyle::Black, {0, 0, 0}},        {GridStyle::White, {255, 255, 255}},
        {GridStyle::Invert, {245, 235, 225}}, {GridStyle::NoRed, {0, 20, 30}},
        {GridStyle::NoGreen, {10, 0, 30}},    {GridStyle::NoBlue, {10, 20, 0}},
    };
    const Rgb colour{10, 20, 30};
    for (const Case& c : cases) {
        Bitmap image = test::uniform(20, 3, colour);
        // Cell 1 puts lines on even rows and columns. The first two pixels checked below each lie
        // on one line only, and (17, 1), odd both ways, lies on none.
        drawGraphPaper(image, c.style, 1);
        EXPECT_EQ(pixelAt(image, 19, 0), c.line) << int(c.style); // a line row
        EXPECT_EQ(pixelAt(image, 18, 1), c.line) << int(c.style); // a line column
        EXPECT_EQ(pixelAt(image, 17, 1), colour) << int(c.style);
    }
}

TEST(GraphPaper, InvertingTwiceGivesThePictureBack) {
    Bitmap image = test::uniform(7, 6, {10, 200, 30});
    // Gives the crossing at the corner a colour of its own, so that restoring it is checked on
    // more than one colour.
    test::setPixel(image, 0, 0, {1, 2, 3});
    const Bitmap original = image;
    drawGraphPaper(image, GridStyle::Invert, 2);
    // Without this check a routine that drew nothing would pass.
    EXPECT_NE(image, original);
    drawGraphPaper(image, GridStyle::Invert, 2);
    EXPECT_EQ(image, original);
}

TEST(GraphPaper, RefusesCellSizesOutside1To255) {
    Bitmap image = test::uniform(3, 3, {1, 2, 3});
    EXPECT_THROW(drawGraphPaper(image, GridStyle::Black, 0), Error);
    EXPECT_THROW(drawGraphPaper(image, GridStyle::Black, 256), Error);
    EXPECT_EQ(pixelAt(image, 0, 0), (Rgb{1, 2, 3}));
}

} // namespace
} // namespace pix
