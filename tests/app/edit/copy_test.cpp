/*
 * Checks what the Copy commands put on the clipboard: a bitmap of the page at the size it is
 * shown, whatever kind of picture the page holds. Each test alters the one open page, or the size
 * of the image control, sends a Copy click and reads what the scripted host received. The last
 * test covers copies that fail.
 */
#include "io/memory_budget.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pix {
namespace {

using ::testing::HasSubstr;

// One page of 4 x 2 pixels, pixel (x, y) = blue x, green y, red 9.
struct Copy : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    Copy() { f.open({f.writeBmp("page.bmp", 4, 2, 9)}); }
};

TEST_F(Copy, PutsThePictureAtItsShownSizeOnTheClipboard) {
    editPage(m, 0, [&](Page& page) {
        page.record[PageField::WidthPercent] = "200";
        page.record[PageField::HeightPercent] = "200";
    });
    // Choosing the tab makes the model read the edited record: 200 percent of 4 x 2 is shown as 8
    // x 4.
    m.dispatch(event::TabChange{0});
    ASSERT_EQ(m.controls().Image1.width, 8);
    ASSERT_FALSE(m.controls().menuItem(MenuId::Paste2).enabled);
    m.dispatch(event::MenuClick{MenuId::Copy1});

    ASSERT_EQ(f.host.clipboardWrites.size(), 1u);
    // The pixel checked is (7, 3), the last one. Halving gives source pixel (3, 1), so blue is 3,
    // green 1 and red 9; at three bytes a pixel it starts at byte 21 of its row.
    const Bitmap& copied = f.host.clipboardWrites[0];
    EXPECT_EQ(copied.width(), 8);
    EXPECT_EQ(copied.height(), 4);
    // Nearest neighbour: each source pixel twice across and down.
    EXPECT_EQ(copied.row(3)[3 * 7 + 0], 3);
    EXPECT_EQ(copied.row(3)[3 * 7 + 1], 1);
    EXPECT_EQ(copied.row(3)[3 * 7 + 2], 9);
    EXPECT_TRUE(m.controls().menuItem(MenuId::Paste2).enabled);
    EXPECT_TRUE(f.host.messages.empty());
}

// The page has one palette index a pixel, the copy three colour bytes, so grey 30 must arrive as
// 30, 30, 30.
TEST_F(Copy, AGreyPageKeepsItsLook) {
    Bitmap grey(2, 1, PixelFormat::Indexed8);
    grey.palette() = greyPalette();
    grey.row(0)[0] = 30;
    grey.row(0)[1] = 200;
    editPage(m, 0, [&](Page& page) { page.picture = Picture(std::move(grey)); });
    m.dispatch(event::TabChange{0});
    m.dispatch(event::MenuClick{MenuId::Copy2});
    ASSERT_EQ(f.host.clipboardWrites.size(), 1u);
    const std::uint8_t* row = f.host.clipboardWrites[0].row(0);
    EXPECT_EQ(std::vector<int>(row, row + 6), (std::vector<int>{30, 30, 30, 200, 200, 200}));
}

TEST_F(Copy, AVectorPageIsDrawnAtItsShownSize) {
    editPage(m, 0, [&](Page& page) { page.picture = Picture(VectorImage{10, 10, "<svg/>"}); });
    m.dispatch(event::TabChange{0});
    m.dispatch(event::MenuClick{MenuId::Copy1});
    ASSERT_EQ(f.host.clipboardWrites.size(), 1u);
    EXPECT_EQ(f.host.clipboardWrites[0].width(), 10);
}

// A copy that cannot be made says why and leaves nothing on the clipboard that a paste
// could take for this page.
TEST_F(Copy, ACopyThatCannotBeMadeIsReportedAndEmptiesTheClipboard) {
    // Both sizes exceed a budget of zero, yet the second must report that the picture is too big
    // rather than name the memory.
    struct Case {
        const char* name;
        int width, height;
        const char* text;
    };
    const Case cases[] = {
        {"beyond the memory", 2048, 1024, "メモリが足りないため 2048×1024 の画像を扱えません"},
        {"beyond any picture", 100000, 100000, "画像が大きすぎます"},
    };
    // Set after the fixture has opened its page, so only the copy runs short.
    const ScopedMemoryBudget noMemory(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.host.messages.clear();
        // The clipboard starts out holding another picture; otherwise an emptied clipboard could
        // not be told from one left alone.
        f.host.clipboardPictureOffered = true;
        f.host.clipboardContent = Picture(Bitmap(3, 3, PixelFormat::Bgr24));
        // Only the shown size grows. The page's own picture stays 4 x 2, so the failure comes from
        // the copy to be made.
        setUpControls(m, [&](WindowControls& controls) {
            controls.Image1.width = c.width;
            controls.Image1.height = c.height;
        });
        m.dispatch(event::MenuClick{MenuId::Copy1});
        EXPECT_TRUE(f.host.clipboardWrites.empty());
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_THAT(f.host.messages[0].text, HasSubstr(c.text));
        EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(f.host.clipboardPictureOffered);
        EXPECT_TRUE(f.host.clipboardContent.empty());
        EXPECT_FALSE(m.controls().menuItem(MenuId::Paste2).enabled);
    }
}

} // namespace
} // namespace pix
