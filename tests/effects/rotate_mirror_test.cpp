#include "effects/effect_pictures.h"
#include "effects/rotate_mirror.h"

#include <gtest/gtest.h>

#include <functional>

namespace pix {
namespace {

using test::Rgb;

// The pixels a to f of a 3 x 2 picture with the rows (a b c) and (d e f).
const Rgb a{1, 2, 3}, b{4, 5, 6}, c{7, 8, 9}, d{10, 11, 12}, e{13, 14, 15}, f{16, 17, 18};

TEST(RotateMirror, MovesThe3x2Picture) {
    struct Case {
        const char* name;
        std::function<Bitmap(const Bitmap&)> effect;
        int width, height;
        std::vector<Rgb> pixels;
    } cases[] = {
        {"rotate90", rotate90, 2, 3, {d, a, e, b, f, c}},
        {"rotate270", rotate270, 2, 3, {c, f, b, e, a, d}},
        {"rotate180", rotate180, 3, 2, {f, e, d, c, b, a}},
        {"mirror left-right", mirrorLeftRight, 3, 2, {c, b, a, f, e, d}},
        {"mirror top-bottom", mirrorTopBottom, 3, 2, {d, e, f, a, b, c}},
    };
    const Bitmap source = test::picture(3, 2, {a, b, c, d, e, f});
    for (const auto& k : cases) {
        const Bitmap result = k.effect(source);
        ASSERT_EQ(result.width(), k.width) << k.name;
        ASSERT_EQ(result.height(), k.height) << k.name;
        EXPECT_EQ(test::pixelsOf(result), k.pixels) << k.name;
    }
}

TEST(RotateMirror, QuarterTurnsCrossTileEdgesAndComeBack) {
    // 70 x 131 spans more than one 64-pixel tile both ways, with ragged last tiles.
    Bitmap source(70, 131, PixelFormat::Bgr24);
    for (int y = 0; y < 131; ++y)
        for (int x = 0; x < 70; ++x)
            test::setPixel(source, x, y, {x, y, (x * 7 + y) & 255});
    const Bitmap turned = rotate90(source);
    // The bottom-left pixel goes to the top-left, the top-left to the top-right.
    EXPECT_EQ(test::pixelAt(turned, 0, 0), test::pixelAt(source, 0, 130));
    EXPECT_EQ(test::pixelAt(turned, 130, 0), test::pixelAt(source, 0, 0));
    EXPECT_EQ(test::pixelAt(turned, 130, 69), test::pixelAt(source, 69, 0));
    EXPECT_EQ(rotate270(turned), source);
    EXPECT_EQ(rotate90(rotate90(turned)), rotate270(source));
    EXPECT_EQ(rotate180(rotate180(source)), source);
}

TEST(RotateMirror, OneRowBecomesOneColumn) {
    const Bitmap row = test::picture(3, 1, {a, b, c});
    const Bitmap column = rotate90(row);
    ASSERT_EQ(column.width(), 1);
    ASSERT_EQ(column.height(), 3);
    EXPECT_EQ(test::pixelsOf(column), (std::vector<Rgb>{a, b, c}));
    const Bitmap single = test::picture(1, 1, {a});
    for (auto effect : {rotate90, rotate180, rotate270, mirrorLeftRight, mirrorTopBottom})
        EXPECT_EQ(effect(single), single);
}

} // namespace
} // namespace pix
