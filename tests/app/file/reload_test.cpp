/*
 * Checks what the Reload command takes from the file on disk and what it leaves alone on the page.
 * The fixture opens one BMP in slot 0, and reload() goes through the menu to read the same path
 * again. Tests rewrite or delete that file, or change the page's record, between opening and
 * reloading, then compare record, controls and picture.
 */
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

struct Reload : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    // The 5 turns up as byte 2 of the first row, by which a later test recognises the file's own
    // pixels. Needs f, so it is declared after it.
    std::string path = f.writeBmp("page.bmp", 40, 20, 5);
    Reload() { f.open({path}); }
    void reload() {
        m.dispatch(event::MenuOpen{MenuId::FileF1});
        m.dispatch(event::MenuClick{MenuId::F5});
    }
};

TEST_F(Reload, ShowsTheFileAtItsOwnSizeAndDropsEverySizeSetting) {
    editPage(m, 0, [&](Page& page) {
        page.record[PageField::WidthPercent] = "150";
        page.record[PageField::HeightPercent] = "150";
        page.record[PageField::SizePreset] = "7";
        page.record[PageField::BaseWidth] = "300";
    });
    m.dispatch(event::TabChange{0});
    ASSERT_EQ(m.controls().Image1.width, 960);
    // Rewritten with another size under the same path, so 30 by 10 can only come from a fresh
    // read.
    f.writeBmp("page.bmp", 30, 10, 6);
    reload();

    EXPECT_EQ(m.pages()[0].picture.width(), 30);
    EXPECT_EQ(m.controls().Image1.width, 30);
    EXPECT_EQ(m.controls().Image1.height, 10);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, 0);
    EXPECT_EQ(m.CurrentShownWidth, 30);
    EXPECT_EQ(m.controls().caption, path + " (30*10)");
    // Percentages return to 100, the preset to 0, and both pairs of sizes to 30 by 10, so nothing
    // of the 150 or 300 survives.
    EXPECT_EQ(m.pages()[0].record.fields,
              (std::array<std::string, kPageFields>{"100", "0", path, "1", "30", "10", "0", "100",
                                                    "30", "10"}));
    EXPECT_EQ(m.pages()[0].tabText, "page.bmp");
}

TEST_F(Reload, AfterAnEffectBringsBackTheFileButKeepsTheMarkAndTheSnapshot) {
    m.dispatch(event::MenuClick{MenuId::Color1});
    const Picture changed = m.pages()[0].picture;
    reload();
    EXPECT_EQ(m.pages()[0].picture.bitmap()->row(0)[2], 5);
    // The page still counts as changed, although its pixels are the file's again.
    EXPECT_EQ(m.pages()[0].record[PageField::Modified], "1");
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled &&
                m.controls().menuItem(MenuId::Z2).enabled);
    // Undo brings back the picture from before the effect.
    m.dispatch(event::MenuClick{MenuId::Z1});
    EXPECT_EQ(m.pages()[0].picture.bitmap()->row(0)[2], 5);
    EXPECT_NE(*m.pages()[0].picture.bitmap(), *changed.bitmap());
}

TEST_F(Reload, AGreyPageComesBackInColour) {
    // The use is kept in the InUse field, which reloading sets back to \"1\".
    editPage(m, 0, [&](Page& page) { page.record.setUse(PageUse::Grey); });
    reload();
    EXPECT_EQ(m.pages()[0].record[PageField::InUse], "1");
}

TEST_F(Reload, AFileThatIsGoneIsReportedAndChangesNothing) {
    editPage(m, 0, [&](Page& page) { page.record[PageField::WidthPercent] = "50"; });
    m.dispatch(event::TabChange{0});
    // Taken after the tab change, so the comparison below covers the failed reload alone.
    const auto record = m.pages()[0].record.fields;
    const std::string caption = m.controls().caption;
    std::filesystem::remove(path);
    reload();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].title, "Pixmoira");
    EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(f.host.messages[0].text.find("page.bmp"), std::string::npos);
    EXPECT_EQ(m.pages()[0].record.fields, record);
    EXPECT_EQ(m.controls().caption, caption);
    // Still 50 percent of the 40 pixels in the picture.
    EXPECT_EQ(m.controls().Image1.width, 20);
    EXPECT_EQ(m.pages()[0].picture.width(), 40);
}

TEST_F(Reload, IsNotOfferedForAPastedPage) {
    f.host.clipboardPictureOffered = true;
    f.host.clipboardContent = Picture(Bitmap(3, 3, PixelFormat::Bgr24));
    m.dispatch(event::ShortcutKey{"Ctrl+V", false});
    // The opened file holds slot 0, so the paste lands in slot 1.
    ASSERT_EQ(m.currentSlot(), 1);
    m.dispatch(event::ShortcutKey{"F5", false});
    EXPECT_FALSE(m.controls().menuItem(MenuId::F5).enabled);
    EXPECT_EQ(m.pages()[1].picture.width(), 3);
    EXPECT_TRUE(f.host.messages.empty());
}

} // namespace
} // namespace pix
