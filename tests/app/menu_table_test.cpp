/*
 * Checks the effect codes of the menu table: a multiset keeps repeats, so 34 codes in all and one
 * each of 1 to 34 rule out repeats, gaps and strays.
 */
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <set>

namespace pix {
namespace {

TEST(MenuTable, EachEffectCodeIsOnExactlyOneItem) {
    std::multiset<int> codes;
    for (const MenuEntry& entry : menuTable())
        if (entry.effectCode != 0)
            codes.insert(entry.effectCode);
    ASSERT_EQ(codes.size(), 34u);
    for (int code = 1; code <= 34; ++code)
        EXPECT_EQ(codes.count(code), 1u) << code;
    EXPECT_EQ(menuEntry(MenuId::N14).effectCode, 13);
    EXPECT_EQ(menuEntry(MenuId::All1).effectCode, 31);
}

} // namespace
} // namespace pix
