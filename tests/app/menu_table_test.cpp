/*
 * Compares the built-in menu table with the effect catalogue, then builds a table from a catalogue
 * one effect longer to see where menuTableFor puts an effect that has no listed item.
 */
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace pix {
namespace {

TEST(MenuTable, EachEffectIsOnExactlyOneItem) {
    std::multiset<EffectId> effects;
    for (const MenuEntry& entry : menuTable())
        if (entry.effect)
            effects.insert(*entry.effect);
    // Equal totals together with a count of one per catalogue effect rule out a missing effect, a
    // doubled one and an item whose effect the catalogue lacks.
    ASSERT_EQ(effects.size(), effectCatalogue().size());
    for (const Effect& effect : effectCatalogue())
        EXPECT_EQ(effects.count(effect.id), 1u) << effect.name;
    EXPECT_EQ(menuEntry(MenuId::N14).effect, EffectId::MirrorLeftRight);
    EXPECT_EQ(menuEntry(MenuId::All1).effect, EffectId::AddAll);
}

TEST(MenuTable, AnEffectWithoutAnItemGetsOneAtTheEndOfTheEffectMenu) {
    std::vector<Effect> catalogue(effectCatalogue().begin(), effectCatalogue().end());
    const auto added = EffectId(int(catalogue.size()) + 1);
    catalogue.push_back({.id = added, .name = "sepia", .label = "セピア"});
    const std::vector<MenuEntry> table = menuTableFor(catalogue);

    ASSERT_EQ(table.size(), menuTable().size() + 1);
    const auto item = std::find_if(table.begin(), table.end(),
                                   [&](const MenuEntry& entry) { return entry.effect == added; });
    ASSERT_NE(item, table.end());
    EXPECT_EQ(item->caption, "セピア");
    EXPECT_EQ(item->owner, MenuOwner::MainMenu);
    EXPECT_EQ(item->level, 1);
    EXPECT_TRUE(item->enabledAtStart);
    // The new item goes between LastEffect1 and the item that stands just before it in the
    // built-in table, so the listed order is kept.
    EXPECT_EQ(std::prev(item)->id, menuTable()[menuIndex(MenuId::LastEffect1) - 1].id);
    EXPECT_EQ(std::next(item)->id, MenuId::LastEffect1);
    EXPECT_EQ(std::size_t(item->id), menuTable().size()) << "numbered after the listed items";
}

} // namespace
} // namespace pix
