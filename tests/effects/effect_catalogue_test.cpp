#include "effects/effect_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pix {
namespace {

TEST(EffectCatalogue, ListsTheThirtyFourEffectsInCodeOrderUnderDistinctNames) {
    int expected = 1;
    std::set<std::string_view> names;
    for (const Effect& effect : effectCatalogue()) {
        EXPECT_EQ(effect.code, expected++);
        EXPECT_EQ(findEffect(effect.code), &effect);
        EXPECT_TRUE(names.insert(effect.name).second) << effect.name;
        for (const EffectArgument& argument : effect.arguments)
            EXPECT_LT(argument.lowest, argument.highest) << effect.name;
    }
    EXPECT_EQ(expected, 35);
    EXPECT_EQ(findEffect(0), nullptr);
    EXPECT_EQ(findEffect(35), nullptr);
}

} // namespace
} // namespace pix
