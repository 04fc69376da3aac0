/*
 * Runs the effect menu items through the model and compares each resulting picture with the same
 * routine called directly on the same input. A table row gives the item, its code, the prompt
 * answers and a Routine for the expected bitmap; small adapters bring differing signatures to that
 * one type. A match shows that the menu reaches the right routine with the right arguments; the
 * pixel arithmetic is not judged, as both sides share it.
 */
#include "effects/colour_component.h"
#include "effects/frame.h"
#include "effects/graph_paper.h"
#include "effects/monochrome.h"
#include "effects/mosaic.h"
#include "effects/recolour.h"
#include "effects/rotate_mirror.h"
#include "effects/running_blur.h"
#include "support/model_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace pix {
namespace {

// A 7 x 5 picture whose every pixel and component differs enough to tell the effects apart.
Bitmap sample() {
    Bitmap image(7, 5, PixelFormat::Bgr24);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            std::uint8_t* pixel = image.row(y) + 3 * x;
            pixel[0] = std::uint8_t(30 * x + 7 * y);
            pixel[1] = std::uint8_t(200 - 20 * x + 3 * y);
            // The cast wraps modulo 256: at x = 6, y = 4 the sum is 6 x 4 x 13 + 40 = 352, so red
            // becomes 96. Blue, at most 208, and green, from 80 to 212, never wrap.
            pixel[2] = std::uint8_t(x * y * 13 + 40);
        }
    return image;
}

std::vector<std::uint8_t> bytesOf(const Bitmap& image) {
    return {image.data(), image.data() + image.byteSize()};
}

// What a menu item must end in: its routine run straight on the picture with these arguments.
using Routine = std::function<Bitmap(Bitmap)>;

// For routines that change their argument: the lambda takes the image by value, so the caller's
// picture stays as it was.
Routine inPlace(void (*effect)(Bitmap&)) {
    return [effect](Bitmap image) {
        effect(image);
        return image;
    };
}
Routine made(Bitmap (*effect)(const Bitmap&)) {
    return [effect](const Bitmap& image) { return effect(image); };
}
// Captured by value, because the parameters are gone by the time the test loop calls the lambda.
Routine component(ComponentMode mode, ColorChannel channel, int value) {
    return [=](Bitmap image) {
        changeColorComponent(image, mode, channel, value);
        return image;
    };
}
Routine grid(GridStyle style, int cellSize) {
    return [=](Bitmap image) {
        drawGraphPaper(image, style, cellSize);
        return image;
    };
}

TEST(EffectMenuItems, EachItemRunsItsRoutineWithItsArguments) {
    using M = ComponentMode;
    using C = ColorChannel;
    // The codes run from 1 to 34 in row order. The answers hold one text per prompt, so an empty
    // list also states that the item asks nothing.
    struct Case {
        MenuId item;
        int code;
        std::vector<std::string> answers;
        Routine expected;
    } cases[] = {
        {MenuId::N24bit1, 1, {}, inPlace(makeMonochrome24)},
        {MenuId::N2561, 2, {}, made(makeMonochrome256)},
        {MenuId::BokashiW1, 3, {}, inPlace(blurWeak)},
        {MenuId::BokashiS1, 4, {}, inPlace(blurStrong)},
        {MenuId::Annunn1, 5, {}, inPlace(darkCloud)},
        {MenuId::Sennkou1, 6, {}, inPlace(flash)},
        {MenuId::Mozaiku1,
         7,
         {"3"},
         [](Bitmap image) {
             mosaic(image, 3);
             return image;
         }},
        {MenuId::RGB1, 8, {}, inPlace(exchangeRgb)},
        {MenuId::Color1, 9, {}, inPlace(invertColors)},
        {MenuId::Kaiten90, 10, {}, made(rotate90)},
        {MenuId::Kaiten180, 11, {}, made(rotate180)},
        {MenuId::Kaiten270, 12, {}, made(rotate270)},
        {MenuId::N14, 13, {}, made(mirrorLeftRight)},
        {MenuId::N15, 14, {}, made(mirrorTopBottom)},
        {MenuId::Red1, 15, {}, component(M::SetValue, C::Red, 0)},
        {MenuId::Green1, 16, {}, component(M::SetValue, C::Green, 0)},
        {MenuId::Blue1, 17, {}, component(M::SetValue, C::Blue, 0)},
        {MenuId::Red2, 18, {"7"}, component(M::SetValue, C::Red, 7)},
        {MenuId::Green2, 19, {"8"}, component(M::SetValue, C::Green, 8)},
        {MenuId::Blue2, 20, {"9"}, component(M::SetValue, C::Blue, 9)},
        {MenuId::Red3, 21, {"-40"}, component(M::AddValue, C::Red, -40)},
        {MenuId::Green3, 22, {"50"}, component(M::AddValue, C::Green, 50)},
        {MenuId::Blue3, 23, {"-60"}, component(M::AddValue, C::Blue, -60)},
        {MenuId::HBlack, 24, {"2"}, grid(GridStyle::Black, 2)},
        {MenuId::HWhite, 25, {"3"}, grid(GridStyle::White, 3)},
        {MenuId::HHanten, 26, {"2"}, grid(GridStyle::Invert, 2)},
        {MenuId::HRedN, 27, {"3"}, grid(GridStyle::NoRed, 3)},
        {MenuId::HGreenN, 28, {"2"}, grid(GridStyle::NoGreen, 2)},
        {MenuId::HBlueN, 29, {"3"}, grid(GridStyle::NoBlue, 3)},
        {MenuId::Flame1,
         30,
         {"2", "-30"},
         [](Bitmap image) {
             // The order of the answers counts: 2 goes to the width prompt, which comes first, and
             // -30 to the amount.
             addFrame(image, 2, -30);
             return image;
         }},
        {MenuId::All1, 31, {"25"}, component(M::AddValue, C::All, 25)},
        {MenuId::Red255, 32, {}, component(M::SetValue, C::Red, 255)},
        {MenuId::Green255, 33, {}, component(M::SetValue, C::Green, 255)},
        {MenuId::Blue255, 34, {}, component(M::SetValue, C::Blue, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new model for each row keeps one item's remembered amounts, last effect and snapshot
        // from reaching the next.
        ModelFixture f;
        f.open({f.writeBmp("page.bmp", 7, 5)});
        WindowModel& m = *f.model;
        // The file only provides an open page of the right size; the sample then replaces its
        // picture on the page and in the control.
        editPage(m, 0, [&](Page& page) { page.picture = Picture(sample()); });
        setUpControls(
            m, [&](WindowControls& controls) { controls.Image1.picture = m.pages()[0].picture; });
        // Queued before the click, as the prompts are answered while dispatch runs.
        for (const std::string& answer : c.answers)
            f.host.inputAnswers.push_back(answer);
        m.dispatch(event::MenuClick{c.item});

        // Equal counts mean that no answer was refused and asked again, and that no prompt was
        // left out.
        EXPECT_EQ(f.host.inputs.size(), c.answers.size());
        EXPECT_TRUE(f.host.messages.empty());
        EXPECT_EQ(m.LastEffectCode, c.code);
        const Bitmap expected = c.expected(sample());
        const Bitmap* result = m.pages()[0].picture.bitmap();
        // Ends the test on a null pointer, because the lines below dereference it.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->format(), expected.format());
        EXPECT_EQ(result->width(), expected.width());
        EXPECT_EQ(bytesOf(*result), bytesOf(expected));
    }
}

} // namespace
} // namespace pix
