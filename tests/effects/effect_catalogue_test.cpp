#include "effects/effect_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace pix {
namespace {

TEST(EffectCatalogue, ListsTheEffectsInCodeOrderUnderDistinctNames) {
    int expected = 1;
    std::set<std::string_view> names;
    for (const Effect& effect : effectCatalogue()) {
        EXPECT_EQ(effect.code(), expected++);
        EXPECT_EQ(findEffect(effect.code()), &effect);
        EXPECT_TRUE(names.insert(effect.name).second) << effect.name;
        for (const EffectArgument& argument : effect.arguments)
            EXPECT_LT(argument.lowest, argument.highest) << effect.name;
    }
    EXPECT_EQ(findEffect(0), nullptr);
    EXPECT_EQ(findEffect(expected), nullptr);
}

// A row's prompt is what gives the routine its arguments: a mismatch would run an effect with a
// number nobody asked for.
TEST(EffectCatalogue, EachPromptAsksAsManyNumbersAsTheRoutineTakes) {
    for (const Effect& effect : effectCatalogue()) {
        const std::size_t asked = effect.prompt == EffectPrompt::None                 ? 0
                                  : effect.prompt == EffectPrompt::FrameWidthAndDelta ? 2
                                                                                      : 1;
        EXPECT_EQ(effect.arguments.size(), asked) << effect.name;
        EXPECT_FALSE(effect.label.empty()) << effect.name;
    }
}

// A row-by-row effect gives on each half of a picture what it gives on those rows of the
// whole: the batch tool relies on it to work in strips.
TEST(EffectCatalogue, RowByRowEffectsGiveTheSameRowsOnAStrip) {
    Bitmap whole(5, 4, PixelFormat::Bgr24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5 * 3; ++x)
            whole.row(y)[x] = std::uint8_t(x * 37 + y * 91);
    for (const Effect& effect : effectCatalogue()) {
        if (!effect.rowByRow)
            continue;
        const std::vector<int> arguments(effect.arguments.size(), 7);
        Bitmap strip(5, 2, PixelFormat::Bgr24);
        for (int y = 0; y < 2; ++y)
            std::copy_n(whole.row(y + 2), 5 * 3, strip.row(y));
        Bitmap full = whole;
        effect.run(full, arguments);
        effect.run(strip, arguments);
        for (int y = 0; y < 2; ++y)
            EXPECT_TRUE(std::equal(strip.row(y), strip.row(y) + strip.rowBytes(), full.row(y + 2)))
                << effect.name << " row " << y;
    }
}

} // namespace
} // namespace pix
