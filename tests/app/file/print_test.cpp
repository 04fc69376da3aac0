/*
 * Drives the Print command through the File menu and checks the rectangle and picture that the
 * scripted host receives. The host supplies the screen measurements, the answer to the printer
 * dialog and any failure, so a test sets these up before it calls print().
 */
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

struct Print : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    const DeviceArea printer{4800, 6800, 203, 287};
    Print() {
        f.open({f.writeBmp("page.bmp", 200, 150)});
        f.host.screen = {1024, 768, 270, 203};
    }
    void print() {
        m.dispatch(event::MenuOpen{MenuId::FileF1});
        m.dispatch(event::MenuClick{MenuId::Print1});
    }
};

TEST_F(Print, DrawsThePictureAtItsShownSizeOnPaper) {
    editPage(m, 0, [&](Page& page) {
        page.record[PageField::WidthPercent] = "200";
        page.record[PageField::HeightPercent] = "200";
    });
    // Puts the edited percentages into effect: the 200 by 150 picture is now shown at 400 by 300.
    m.dispatch(event::TabChange{0});
    f.host.printerAnswers = {printer};
    print();
    ASSERT_EQ(f.host.printed.size(), 1u);
    // 400 x 4800 x 270 / (1024 x 203) across, 300 x 6800 x 203 / (768 x 287) down.
    EXPECT_EQ(f.host.printed[0].area, (PrintRect{20, 20, 2493, 1878}));
    // The picture at its own resolution; the printer stretches it.
    EXPECT_EQ(f.host.printed[0].picture.bitmap(), m.pages()[0].picture.bitmap());
    EXPECT_TRUE(f.host.messages.empty());
}

// No printer answer is queued, which counts as a cancelled dialog.
TEST_F(Print, CancellingTheDialogPrintsNothing) {
    print();
    EXPECT_EQ(f.host.printDialogs, 1);
    EXPECT_TRUE(f.host.printed.empty());
    EXPECT_TRUE(f.host.messages.empty());
}

TEST_F(Print, AScreenWithoutPlausibleMillimetresCountsAs96DotsPerInch) {
    // With 0 mm given, 1920 pixels at 96 per inch count as 508 mm, the factor in the expected
    // value below.
    f.host.screen = {1920, 1080, 0, 0};
    f.host.printerAnswers = {DeviceArea{4960, 7016, 210, 297}};
    print();
    ASSERT_EQ(f.host.printed.size(), 1u);
    // 200 pixels at 96 dots per inch are 52.9 mm, 1250 of 4960 printer pixels over 210 mm.
    EXPECT_EQ(f.host.printed[0].area.right, 200 * 4960 * 508 / (1920 * 210));
}

TEST_F(Print, APrintingErrorGoesToTheGeneralErrorBox) {
    f.host.printerAnswers = {printer};
    f.host.printFailure = "印刷できませんでした";
    print();
    ASSERT_EQ(f.host.messages.size(), 1u);
    // The full stop is added to the text of the failure.
    EXPECT_EQ(f.host.messages[0].text, "印刷できませんでした.");
    EXPECT_EQ(f.host.messages[0].title, "Pixmoira");
}

} // namespace
} // namespace pix
