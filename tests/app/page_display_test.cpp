/*
 * Follows what happens when a page is shown: its record and picture determine the image size, the
 * caption and the scale boxes, and the shown size is written back to the record. Most tests edit
 * page 0 while it is in the background and then select it, since the switch is what brings the
 * edited record to the display. Showing a page also takes a new undo snapshot and disables undo.
 */
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// Two pages open: 40 x 20 in slot 0 and 10 x 6 in slot 1 (current).
struct TwoPages : ::testing::Test {
    // The fixture must be declared before m, which refers to its model, and before the paths,
    // which it creates. The files are opened in order, which leaves the second one current.
    ModelFixture f;
    WindowModel& m = *f.model;
    std::string first = f.writeBmp("first.bmp", 40, 20);
    std::string second = f.writeBmp("second.bmp", 10, 6);
    TwoPages() { f.open({first, second}); }

    void select(int tab) { m.dispatch(event::TabChange{tab}); }
};

TEST_F(TwoPages, ShowPageScalesThePageByItsPercentsAndPreset) {
    // The preset selects the 100 percent size and the percents then scale it: 40 x 20 at 50 and
    // 110 gives 20 x 22, a base of 300 x 200 at 50 gives 150 x 100, and 640 x 480 at half height
    // gives 640 x 240.
    struct Case {
        const char* preset;
        const char* widthPercent;
        const char* heightPercent;
        const char* baseWidth;
        const char* baseHeight;
        int width, height;
    } cases[] = {
        {"0", "50", "110", "999", "999", 20, 22},   // Default: the picture's size, any base
        {"12", "50", "50", "300", "200", 150, 100}, // Variable: the base size
        {"7", "100", "50", "", "", 640, 240},       // 640*480
        {"x", "100", "100", "", "", 40, 20},        // not an integer: Default
        {"13", "100", "100", "", "", 40, 20},       // out of range: no selection, own size
    };
    for (const Case& c : cases) {
        editPage(m, 0, [&](Page& page) {
            page.record[PageField::SizePreset] = c.preset;
            page.record[PageField::WidthPercent] = c.widthPercent;
            page.record[PageField::HeightPercent] = c.heightPercent;
            page.record[PageField::BaseWidth] = c.baseWidth;
            page.record[PageField::BaseHeight] = c.baseHeight;
        });
        // Page 0 is left and entered again so that every row goes through a page switch.
        select(1);
        select(0);
        EXPECT_EQ(m.controls().Image1.width, c.width) << c.preset;
        EXPECT_EQ(m.controls().Image1.height, c.height) << c.preset;
        EXPECT_EQ(m.controls().caption,
                  first + " (" + std::to_string(c.width) + "*" + std::to_string(c.height) + ")");
        EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], std::to_string(c.width));
        EXPECT_EQ(m.controls().ComboBox1.text, c.widthPercent);
        EXPECT_EQ(m.LastWidthPercent, std::stoi(c.widthPercent));
    }
    // Depends on the row with preset 13 being the last one shown.
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, -1);
}

TEST_F(TwoPages, SwitchingPagesDisablesUndoAndRewritesOnlyTheShownSize) {
    editPage(m, 0, [&](Page& page) { page.record[PageField::WidthPercent] = "50"; });
    const PageRecord before = m.pages()[0].record;
    const PageRecord otherBefore = m.pages()[1].record;
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled);

    select(0);
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z1).enabled);
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z2).enabled);
    EXPECT_EQ(m.pages()[1].record.fields, otherBefore.fields);
    for (PageField field : {PageField::WidthPercent, PageField::SizePreset, PageField::FilePath,
                            PageField::HeightPercent, PageField::BaseWidth, PageField::BaseHeight})
        EXPECT_EQ(m.pages()[0].record[field], before[field]);
    EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], "20");
    EXPECT_EQ(m.controls().Image1.picture.width(), 40);
    // This is the width at 100 percent, from which percents are taken; only the record's
    // ShownWidth holds the scaled 20.
    EXPECT_EQ(m.CurrentShownWidth, 40);
    // The snapshot is of the page just shown.
    EXPECT_EQ(m.undoRecord[UndoField::ShownWidth], "20");
    EXPECT_EQ(m.undoPicture.width(), 40);
}

TEST_F(TwoPages, APastedPageIsCaptionedFromClipboard) {
    editPage(m, 0, [&](Page& page) { page.record[PageField::FilePath] = kClipboardFilePath; });
    select(0);
    EXPECT_EQ(m.controls().caption, "from Clipboard (40*20)");
}

TEST_F(TwoPages, NothingIsShownWhileOpeningIsInProgress) {
    m.OpeningInProgress = 1;
    select(0);
    // The tab change is ignored while the flag is set: image and caption still belong to the
    // second page, and undo stays enabled because no page was shown.
    EXPECT_EQ(m.controls().Image1.width, 10);
    EXPECT_EQ(m.controls().caption, second + " (10*6)");
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled);
}

TEST(PageDisplay, ShowPageWithoutATabOnlyDisablesThePageCommands) {
    ModelFixture f;
    WindowModel& m = *f.model;
    // Enabled first, so that the disabled state below can only come from ShowPage.
    m.EnablePageCommands();
    m.ShowPage();
    EXPECT_FALSE(m.controls().menuItem(MenuId::Save1).enabled);
    EXPECT_FALSE(m.controls().ComboBox1.enabled);
    EXPECT_EQ(m.controls().caption, "Pixmoira");
    EXPECT_EQ(m.controls().Image1.width, 120);
}

} // namespace
} // namespace pix
