/*
 * Checks the label text built from an effect code and a number, for codes that use the number,
 * ignore it or have no effect behind them.
 */
#include "app/effect/effect_labels.h"
#include "effects/effect_catalogue.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// An amount of 0 is printed, as in (Green 0), but a cell size of 0 drops the whole bracket.
TEST(EffectLabels, LabelCarriesTheAmountOrCellSize) {
    struct Case {
        int code, number;
        const char* label;
    } cases[] = {
        {1, 0, "LastEffect --- モノクロ24bit"},
        {9, 5, "LastEffect --- 色の反転"},
        {10, 0, "LastEffect --- 回転90°"},
        {21, -40, "LastEffect --- 色成分値の増減(Red -40)"},
        {22, 0, "LastEffect --- 色成分値の増減(Green 0)"},
        {31, 30, "LastEffect --- 色成分値の増減(All 30)"},
        {24, 12, "LastEffect --- 方眼紙(黒, 12)"},
        {27, 255, "LastEffect --- 方眼紙(赤抜き, 255)"},
        {29, 0, "LastEffect --- 方眼紙"},
        {30, 0, "LastEffect --- ふれ～む"},
        {34, 0, "LastEffect --- 極端色成分(Blue = 255)"},
        {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(effectLabel(c.code, c.number), c.label) << c.code;
    EXPECT_EQ(effectLabel(int(effectCatalogue().size()) + 1, 0), "") << "a code no effect has";
}

} // namespace
} // namespace pix
