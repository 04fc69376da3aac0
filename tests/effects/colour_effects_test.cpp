/*
 * Checks the effects that recolour a pixel from its own value alone: setting or adding to a
 * component, inverting, exchanging components and the two monochromes. Most tests fill a small
 * picture with one colour, run the effect and compare the pixels with a colour worked out by hand.
 * The others check refusals, effects that undo themselves when repeated, and the palette of the
 * 8-bit result.
 */
#include "base/error.h"
#include "effects/colour_component.h"
#include "effects/effect_pictures.h"
#include "effects/monochrome.h"
#include "effects/recolour.h"

#include <gtest/gtest.h>

#include <functional>

namespace pix {
namespace {

using test::pixelAt;
using test::pixelsOf;
using test::Rgb;
using test::uniform;

TEST(ColourComponent, SetsAndAddsWithinZeroTo255) {
    struct Case {
        ComponentMode mode;
        ColorChannel channel;
        int value;
        Rgb before, after;
    } cases[] = {
        {ComponentMode::SetValue, ColorChannel::Red, 0, {10, 20, 30}, {0, 20, 30}},
        {ComponentMode::SetValue, ColorChannel::Green, 255, {10, 20, 30}, {10, 255, 30}},
        {ComponentMode::SetValue, ColorChannel::Blue, 0, {10, 20, 30}, {10, 20, 0}},
        {ComponentMode::SetValue, ColorChannel::Blue, 77, {10, 20, 30}, {10, 20, 77}},
        {ComponentMode::AddValue, ColorChannel::Red, 100, {200, 20, 30}, {255, 20, 30}},
        {ComponentMode::AddValue, ColorChannel::Red, -100, {50, 20, 30}, {0, 20, 30}},
        {ComponentMode::AddValue, ColorChannel::Green, -20, {50, 20, 30}, {50, 0, 30}},
        {ComponentMode::AddValue, ColorChannel::Blue, 25, {50, 20, 30}, {50, 20, 55}},
        {ComponentMode::AddValue, ColorChannel::All, -255, {255, 128, 1}, {0, 0, 0}},
        {ComponentMode::AddValue, ColorChannel::All, 255, {0, 128, 254}, {255, 255, 255}},
        {ComponentMode::AddValue, ColorChannel::All, 30, {10, 240, 100}, {40, 255, 130}},
    };
    for (const Case& c : cases) {
        // 17 x 2 pixels: past one whole run of sixteen pixels, with a remainder.
        Bitmap image = uniform(17, 2, c.before);
        // Sums are clamped, not wrapped: 200 + 100 gives 255 and 50 - 100 gives 0. Channels that
        // are not chosen must come through unchanged.
        changeColorComponent(image, c.mode, c.channel, c.value);
        for (const Rgb& pixel : pixelsOf(image))
            ASSERT_EQ(pixel, c.after) << "value " << c.value;
    }
}

TEST(ColourComponent, RefusesValuesOutOfRange) {
    Bitmap image = uniform(2, 2, {1, 2, 3});
    EXPECT_THROW(changeColorComponent(image, ComponentMode::SetValue, ColorChannel::Red, 256),
                 Error);
    EXPECT_THROW(changeColorComponent(image, ComponentMode::AddValue, ColorChannel::All, -256),
                 Error);
    // Zero is a valid value for a single channel, so what is refused here is SetValue combined
    // with All.
    EXPECT_THROW(changeColorComponent(image, ComponentMode::SetValue, ColorChannel::All, 0), Error);
    // A refused call must leave the picture as it was.
    EXPECT_EQ(pixelAt(image, 1, 1), (Rgb{1, 2, 3}));
}

TEST(WholeImageColour, RecoloursEachPixelByItsRule) {
    // In the exchange rows red takes the old blue, green the old red and blue the old green. The
    // mono24 rows follow weights of 30, 59 and 11 hundredths, truncated: 59 * 255 / 100 = 150.45
    // gives 150. White still gives 255, because the weighted sum is divided once; the separately
    // truncated 76, 150 and 28 would add up to only 254.
    struct Case {
        const char* name;
        std::function<void(Bitmap&)> effect;
        Rgb before, after;
    } cases[] = {
        {"invert", invertColors, {10, 20, 30}, {245, 235, 225}},
        {"exchange", exchangeRgb, {10, 20, 30}, {30, 10, 20}},
        {"exchange red", exchangeRgb, {255, 0, 0}, {0, 255, 0}},
        {"exchange blue", exchangeRgb, {0, 0, 255}, {255, 0, 0}},
        {"mono24 red", makeMonochrome24, {255, 0, 0}, {76, 76, 76}},
        {"mono24 green", makeMonochrome24, {0, 255, 0}, {150, 150, 150}},
        {"mono24 blue", makeMonochrome24, {0, 0, 255}, {28, 28, 28}},
        {"mono24 white", makeMonochrome24, {255, 255, 255}, {255, 255, 255}},
        {"mono24 grey", makeMonochrome24, {99, 99, 99}, {99, 99, 99}},
    };
    for (const Case& c : cases) {
        Bitmap image = uniform(17, 1, c.before);
        c.effect(image);
        for (const Rgb& pixel : pixelsOf(image))
            ASSERT_EQ(pixel, c.after) << c.name;
    }
}

// The exchange is a cycle of length three: {10, 20, 30} becomes {30, 10, 20}, then {20, 30, 10},
// then the start again.
TEST(WholeImageColour, InvertingTwiceAndExchangingThriceGiveThePictureBack) {
    const Bitmap original = test::picture(2, 1, {{10, 20, 30}, {200, 0, 99}});
    Bitmap image = original;
    invertColors(image);
    invertColors(image);
    EXPECT_EQ(image, original);
    for (int i = 0; i < 3; ++i)
        exchangeRgb(image);
    EXPECT_EQ(image, original);
}

TEST(Monochrome256, WeighsDifferentlyFromMonochrome24) {
    const Bitmap source =
        test::picture(5, 1, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}});
    const Bitmap grey = makeMonochrome256(source);
    // The loop below reads one byte per pixel, which is right only for the indexed format, so a
    // wrong format has to end the test here.
    ASSERT_EQ(grey.format(), PixelFormat::Indexed8);
    ASSERT_EQ(grey.width(), 5);
    ASSERT_EQ(grey.height(), 1);
    // Weights in thousandths, truncated: green 587 * 255 / 1000 = 149.685 gives 149 and blue 114 *
    // 255 / 1000 = 29.07 gives 29, where makeMonochrome24 gives 150 and 28.
    const int expected[] = {76, 149, 29, 255, 0};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(grey.row(0)[x], expected[x]) << x;
    // All 256 greys, although only five occur.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(grey.palette()[i],
                  (PaletteEntry{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)}));
}

} // namespace
} // namespace pix
