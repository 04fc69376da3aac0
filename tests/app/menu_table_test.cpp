#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <set>

namespace pix {
namespace {

TEST(MenuTable, EachEffectIsOnExactlyOneItem) {
    std::multiset<EffectId> effects;
    for (const MenuEntry& entry : menuTable())
        if (entry.effect)
            effects.insert(*entry.effect);
    ASSERT_EQ(effects.size(), effectCatalogue().size());
    for (const Effect& effect : effectCatalogue())
        EXPECT_EQ(effects.count(effect.id), 1u) << effect.name;
    EXPECT_EQ(menuEntry(MenuId::N14).effect, EffectId::MirrorLeftRight);
    EXPECT_EQ(menuEntry(MenuId::All1).effect, EffectId::AddAll);
}

} // namespace
} // namespace pix
