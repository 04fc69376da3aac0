/*
 * Picks size presets through the SizePages fixture and follows them into the image, the scale
 * boxes, the page record and the undo snapshot. A preset replaces the 100 percent size and sets
 * both percents back to 100, so later percents scale the preset's size. With AllSize on, a preset
 * is recorded for the other pages too, but they take its size only when they are shown.
 */
#include "pages/size_presets.h"
#include "size_pages.h"

namespace pix {
namespace {

using Presets = SizePages;

TEST_F(Presets, EachPresetShowsItsSizeAtHundredPercent) {
    open({{400, 300}});
    for (int preset = 0; preset < int(kSizePresets.size()); ++preset) {
        // Percents other than 100 make the reset visible. Typing marks the page as modified, so
        // the mark is cleared before the preset is picked.
        type(1, "150");
        type(3, "50");
        markAllClean();
        pickPreset(preset);
        const SizePreset& size = kSizePresets[std::size_t(preset)];
        // A zero width in the table means the preset has no fixed size; for this page the
        // picture's 400 x 300 is expected then.
        const auto expected =
            size.width == 0 ? std::pair(400, 300) : std::pair(size.width, size.height);
        EXPECT_EQ(shown(), expected) << size.text;
        EXPECT_EQ(m.CurrentShownWidth, expected.first);
        EXPECT_EQ(m.controls().ComboBox1.text, "100");
        EXPECT_EQ(m.controls().ComboBox3.text, "100");
        EXPECT_EQ(m.controls().ComboBox1.itemIndex, 8);
        EXPECT_EQ(m.LastWidthPercent, 100);
        EXPECT_EQ(page(0)[PageField::SizePreset], std::to_string(preset));
        EXPECT_EQ(page(0)[PageField::WidthPercent], "100");
        EXPECT_EQ(page(0)[PageField::HeightPercent], "100");
        EXPECT_EQ(page(0)[PageField::ShownWidth], std::to_string(expected.first));
        EXPECT_TRUE(page(0).modified());
        EXPECT_EQ(m.controls().caption, f.path("page0.bmp") + " (" +
                                            std::to_string(expected.first) + "*" +
                                            std::to_string(expected.second) + ")");
        // The snapshot is of the state before the preset.
        EXPECT_EQ(m.undoRecord[UndoField::WidthPercent], "150");
    }
}

TEST_F(Presets, APercentAfterAPresetScalesThePresetSize) {
    open({{400, 300}});
    type(1, "150");
    pickPreset(7); // 640*480
    EXPECT_EQ(shown(), std::pair(640, 480));
    // Half of the preset's 640, not of the picture's 400. The earlier 150 was dropped by the
    // preset and the height stays at 480.
    type(1, "50");
    EXPECT_EQ(shown(), std::pair(320, 480));
}

TEST_F(Presets, ChoosingTheSamePresetStillMarksAndArmsUndo) {
    open({{400, 300}});
    click(MenuId::Z1);
    markAllClean();
    // The size stays at 400 x 300, yet the choice counts as a change.
    pickPreset(kPresetDefault);
    EXPECT_EQ(shown(), std::pair(400, 300));
    EXPECT_TRUE(page(0).modified());
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled &&
                m.controls().menuItem(MenuId::Z2).enabled);
}

TEST_F(Presets, AllPagesTakeThePresetAndShowItWhenCurrent) {
    open({{40, 20}, {400, 300}});
    // Typed before AllSize is turned on, so it changes only the current page, slot 1.
    type(1, "150");
    click(MenuId::AllSize);
    pickPreset(2); // 32*32
    EXPECT_EQ(shown(), std::pair(32, 32));
    EXPECT_EQ(page(0)[PageField::SizePreset], "2");
    EXPECT_EQ(page(0)[PageField::ShownWidth], "40"); // until it is shown
    EXPECT_TRUE(page(0).modified());
    select(0);
    EXPECT_EQ(shown(), std::pair(32, 32));
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, 2);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");

    // Default and Variable: each page at its own picture's and base size.
    pickPreset(kPresetVariable);
    // AllSize is still on, so the preset picked on page 0 was recorded for page 1 as well and
    // takes effect on this switch.
    select(1);
    EXPECT_EQ(shown(), std::pair(400, 300));
    pickPreset(kPresetDefault);
    select(0);
    EXPECT_EQ(shown(), std::pair(40, 20));
}

} // namespace
} // namespace pix
