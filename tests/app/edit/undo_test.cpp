/*
 * Checks one-step undo: a command snapshots the shown page and changes it, and undo puts the
 * snapshot back into the page, its record and the controls. The fixture opens one 40 x 20 picture,
 * and change() plays the command. The tests read both pages() and controls(), because undo has to
 * bring the two back together.
 */
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

struct UndoPage : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    UndoPage() { f.open({f.writeBmp("page.bmp", 40, 20)}); }

    // A stand-in for a command that changes the page: snapshot first, then a new picture,
    // size and record, the way the scale and effect commands do.
    void change(int pictureWidth, int pictureHeight, const char* widthPercent) {
        m.changePage([&](PageEdit& edit) {
            Page& page = edit[0];
            page.picture = Picture(Bitmap(pictureWidth, pictureHeight, PixelFormat::Bgr24));
            page.record[PageField::WidthPercent] = widthPercent;
            page.record[PageField::Modified] = "1";
            // No real size of this page is 999, so a shown width that undo fails to bring back
            // stands out; the control gets the same value below.
            page.record[PageField::ShownWidth] = "999";
            setUpControls(m, [&](WindowControls& controls) {
                controls.Image1.setPicture(page.picture);
                controls.Image1.width = 999;
                controls.ComboBox1.text = widthPercent;
            });
        });
    }
};

TEST_F(UndoPage, OpeningThenUndoShowsThePageAsOpened) {
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.controls().Image1.picture.width(), 40);
    EXPECT_EQ(m.controls().Image1.width, 40);
    EXPECT_EQ(m.controls().caption, f.path("page.bmp") + " (40*20)");
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z1).enabled);
}

TEST_F(UndoPage, BringsBackThePictureAndControlsButKeepsModified) {
    change(8, 4, "50");
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.pages()[0].picture.width(), 40);
    EXPECT_EQ(m.controls().Image1.picture.width(), 40);
    EXPECT_EQ(m.controls().Image1.width, 40);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.pages()[0].record[PageField::WidthPercent], "100");
    EXPECT_EQ(m.pages()[0].record[PageField::ShownWidth], "40");
    // The change set Modified to "1" and undo leaves it there, unlike the other record fields
    // checked here.
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    EXPECT_EQ(m.LastWidthPercent, 100);
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z1).enabled ||
                 m.controls().menuItem(MenuId::Z2).enabled);
    // A second undo is not offered; the snapshot stays as it was.
    EXPECT_TRUE(m.dispatch(event::ShortcutKey{"Ctrl+Z", false}).keyTaken);
    EXPECT_EQ(m.undoPicture.width(), 40);
}

// One snapshot is kept: the second change overwrites the 40 wide one with the 8 wide page, so undo
// goes from 6 to 8 and not back to 40.
TEST_F(UndoPage, OnlyTheLastChangeIsTakenBack) {
    change(8, 4, "50");
    change(6, 3, "30");
    m.dispatch(event::MenuClick{MenuId::Z2});
    EXPECT_EQ(m.pages()[0].picture.width(), 8);
    EXPECT_EQ(m.pages()[0].record[PageField::WidthPercent], "50");
}

TEST_F(UndoPage, TheSnapshotIsACopyThatLaterChangesNeverReach) {
    m.TakeUndoSnapshot();
    // A full copy to compare against; a pointer would follow the buffer if the edit below reached
    // the snapshot.
    const Bitmap before = *m.undoPicture.bitmap();
    // Effects build a new bitmap from the page's and put it back.
    Bitmap changed = *m.pages()[0].picture.bitmap();
    changed.row(0)[0] = 200;
    editPage(m, 0, [&](Page& page) { page.picture = Picture(std::move(changed)); });
    EXPECT_EQ(*m.undoPicture.bitmap(), before);
    EXPECT_NE(*m.pages()[0].picture.bitmap(), before);
}

// The shown size comes from the base size, not from the 40 x 20 picture: 300 at 50 percent is 150,
// and 200 gives 100. If undo kept the changed 70 percent, the width would come out as 210.
TEST_F(UndoPage, AVariablePageIsShownAtItsBaseSizeScaledByTheRestoredPercents) {
    editPage(m, 0, [&](Page& page) {
        page.record[PageField::SizePreset] = "12";
        page.record[PageField::BaseWidth] = "300";
        page.record[PageField::BaseHeight] = "200";
        page.record[PageField::WidthPercent] = "50";
        page.record[PageField::HeightPercent] = "50";
    });
    m.dispatch(event::TabChange{0});
    ASSERT_EQ(m.controls().Image1.width, 150);
    change(8, 4, "70");
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.controls().Image1.width, 150);
    EXPECT_EQ(m.controls().Image1.height, 100);
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, 12);
    EXPECT_EQ(m.LastWidthPercent, 50);
    EXPECT_EQ(m.controls().caption, f.path("page.bmp") + " (150*100)");
}

// 50 percent of 40 is 20, while the height stays 20 at its own 100 percent. The snapshot already
// holds the scaled size, so scaling it once more would give 10.
TEST_F(UndoPage, ADefaultPageReturnsToTheSnapshotSizeWithoutScalingAgain) {
    editPage(m, 0, [&](Page& page) { page.record[PageField::WidthPercent] = "50"; });
    m.dispatch(event::TabChange{0});
    ASSERT_EQ(m.controls().Image1.width, 20);
    change(8, 4, "70");
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.controls().Image1.width, 20);
    EXPECT_EQ(m.controls().Image1.height, 20);
    EXPECT_EQ(m.controls().ComboBox1.text, "50");
}

TEST_F(UndoPage, AChangeCannotBeUndoneAfterAnotherPageWasShown) {
    f.open({f.writeBmp("other.bmp", 2, 2)});
    m.dispatch(event::TabChange{0});
    change(8, 4, "50");
    m.dispatch(event::TabChange{1});
    m.dispatch(event::TabChange{0});
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z1).enabled);
    // Calling the handler directly passes by the disabled menu item, so the handler itself must
    // leave the 8 wide picture alone.
    m.Z1Click();
    EXPECT_EQ(m.pages()[0].picture.width(), 8);
}

} // namespace
} // namespace pix
