/*
 * Drives the percent boxes and up-down buttons through the SizePages fixture. A change first takes
 * an undo snapshot, then scales the 100 percent size and updates the image, caption and page
 * record. Text or a size that cannot be used brings back the last good percent, and an error box
 * appears only if that fails too. UpDown1 and UpDown2 change one box each, UpDown3 both. With
 * AllSize on, the percent also goes to the other pages' records.
 */
#include "size_pages.h"

namespace pix {
namespace {

using PercentBoxes = SizePages;

TEST_F(PercentBoxes, EachKeystrokeAppliesAndTakesItsOwnSnapshot) {
    open({{400, 300}});
    for (const char* text : {"1", "15", "150"}) {
        const std::string before = m.controls().ComboBox1.text;
        type(1, text);
        EXPECT_EQ(m.undoRecord[UndoField::WidthPercent], before) << text;
        EXPECT_EQ(page(0)[PageField::WidthPercent], text);
    }
    EXPECT_EQ(shown(), std::pair(600, 300));
    EXPECT_EQ(m.controls().caption, f.path("page0.bmp") + " (600*300)");
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled &&
                m.controls().menuItem(MenuId::Z2).enabled);

    // Undo goes back one keystroke, not to the state before typing: 15 percent of 400 is 60.
    click(MenuId::Z1);
    EXPECT_EQ(m.controls().ComboBox1.text, "15");
    EXPECT_EQ(shown(), std::pair(60, 300));
    EXPECT_EQ(page(0)[PageField::ShownWidth], "60");
}

// Blanks around a number and leading zeros are accepted and removed, so " 7 " becomes 7 and "\t08"
// becomes 8. Zero, negative numbers, fractions and other text bring back the 50 typed first.
TEST_F(PercentBoxes, TextThatIsNoPositiveIntegerBringsBackTheLastPercent) {
    struct Case {
        int box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {1, "", "50"},  {1, "0", "50"},  {1, "-", "50"},   {1, "-5", "50"},
        {3, "x", "50"}, {3, " 7 ", "7"}, {3, "\t08", "8"}, {3, "1.5", "50"},
    };
    for (const Case& c : cases) {
        // Each case opens one more page, which becomes current; hence currentSlot() instead of
        // slot 0 below.
        open({{40, 20}});
        type(c.box, "50");
        const auto before = shown();
        markAllClean();
        type(c.box, c.typed);
        const ComboBoxState& box = c.box == 1 ? m.controls().ComboBox1 : m.controls().ComboBox3;
        EXPECT_EQ(box.text, c.kept) << c.typed;
        EXPECT_EQ(
            page(m.currentSlot())[c.box == 1 ? PageField::WidthPercent : PageField::HeightPercent],
            c.kept);
        if (std::string(c.kept) == "50") {
            EXPECT_EQ(shown(), before) << c.typed;
        }
        // Refused or not, the page counts as changed and undo is armed.
        EXPECT_TRUE(page(m.currentSlot()).modified()) << c.typed;
        EXPECT_EQ(m.undoRecord[c.box == 1 ? UndoField::WidthPercent : UndoField::HeightPercent],
                  "50");
    }
}

TEST_F(PercentBoxes, ScalesByTheRuleOfTheDisplay) {
    struct Case {
        int width;
        const char* percent;
        int expected;
    } cases[] = {
        {333, "150", 500}, {331, "150", 496}, {3, "50", 2}, {5, "10", 0}, {640, "33", 211}};
    for (const Case& c : cases) {
        open({{c.width, 2}});
        type(1, c.percent);
        type(3, c.percent);
        EXPECT_EQ(m.controls().Image1.width, c.expected) << c.width << " at " << c.percent;
        EXPECT_EQ(page(m.currentSlot())[PageField::ShownWidth], std::to_string(c.expected));
    }
}

// The limit applies to the resulting pixels, not to the percent: one percent more than 715827882
// would give 2147483649 for a height of 300.
TEST_F(PercentBoxes, APercentPastThe32BitRangeFallsBackToTheLastOne) {
    open({{400, 300}});
    type(3, "200");
    type(3, "999999999"); // 2999999997 pixels
    EXPECT_EQ(m.controls().ComboBox3.text, "200");
    EXPECT_EQ(m.controls().Image1.height, 600);
    EXPECT_EQ(page(0)[PageField::HeightPercent], "200");
    EXPECT_TRUE(f.host.messages.empty());

    type(3, "715827882"); // 2147483646 pixels: the largest that fits
    EXPECT_EQ(m.controls().Image1.height, 2147483646);
    EXPECT_EQ(m.controls().caption, f.path("page0.bmp") + " (400*2147483646)");
}

TEST_F(PercentBoxes, WhenTheLastPercentFailsTooTheErrorBoxTells) {
    open({{400, 300}});
    // A 100 percent size the last percent cannot reach: the fallback fails as well.
    m.CurrentShownWidth = 2147483647;
    m.LastWidthPercent = 200;
    type(1, "300");
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].title, "Pixmoira");
    // The box already has the last percent back when the second attempt fails, while the image and
    // the record keep their values from before the typing.
    EXPECT_EQ(m.controls().ComboBox1.text, "200");
    EXPECT_EQ(m.controls().Image1.width, 400);
    EXPECT_EQ(page(0)[PageField::WidthPercent], "100");
}

TEST_F(PercentBoxes, AllPagesMultiplyTheirRecordedSizes) {
    open({{200, 10}, {300, 10}, {400, 10}});
    click(MenuId::AllSize);
    EXPECT_TRUE(m.controls().menuItem(MenuId::AllSize).checked);
    markAllClean();
    type(1, "50");
    // Each record is halved from its own width: 200, 300 and 400 become 100, 150 and 200. The last
    // page is current, so only its image changes at once.
    for (auto [slot, width] : {std::pair(0, "100"), std::pair(1, "150"), std::pair(2, "200")}) {
        EXPECT_EQ(page(slot)[PageField::ShownWidth], width);
        EXPECT_EQ(page(slot)[PageField::WidthPercent], "50");
        EXPECT_TRUE(page(slot).modified());
    }
    EXPECT_EQ(m.controls().Image1.width, 200);
    // The records multiply until a page is shown again.
    type(1, "50");
    EXPECT_EQ(page(0)[PageField::ShownWidth], "50");
    // Showing a page computes from its picture again: 50 percent of 200 is 100, not the 50 that
    // two halvings left in the record.
    select(0);
    EXPECT_EQ(m.controls().Image1.width, 100);

    // The second click turns the mode off, so 150 reaches only the current page 0.
    click(MenuId::AllSize);
    EXPECT_FALSE(m.controls().menuItem(MenuId::AllSize).checked);
    type(1, "150");
    EXPECT_EQ(page(1)[PageField::WidthPercent], "50");
}

TEST_F(PercentBoxes, AClipboardPageKeepsItsCaptionForm) {
    open({{40, 20}});
    editPage(m, 0, [](Page& page) { page.record[PageField::FilePath] = kClipboardFilePath; });
    type(3, "50");
    EXPECT_EQ(m.controls().caption, "from Clipboard (40*10)");
}

using UpDowns = SizePages;

TEST_F(UpDowns, StepTheBoxByTheirIncrements) {
    open({{400, 300}});
    // Starts from the stored options so that only the width step differs; the height step stays at
    // 10.
    Options options = readOptions(m.settingsFile());
    options.widthStep = 25;
    m.applyOptions(options);
    clickUpDown(1, true);
    EXPECT_EQ(m.controls().ComboBox1.text, "125");
    EXPECT_EQ(m.controls().Image1.width, 500);
    clickUpDown(2, false);
    EXPECT_EQ(m.controls().ComboBox3.text, "90");
    EXPECT_EQ(m.controls().Image1.height, 270);
    EXPECT_EQ(m.undoRecord[UndoField::HeightPercent], "100");
    // The snapshot predates the second click only, so it already holds the new width percent.
    EXPECT_EQ(m.undoRecord[UndoField::WidthPercent], "125");
}

// The step would give 0, which is not a positive percent.
TEST_F(UpDowns, DownFromTenIsRefused) {
    open({{400, 300}});
    type(1, "10");
    clickUpDown(1, false);
    EXPECT_EQ(m.controls().ComboBox1.text, "10");
    EXPECT_EQ(m.controls().Image1.width, 40);
}

TEST_F(UpDowns, AStepPastThe32BitRangeIsRefused) {
    // A 1 x 1 picture keeps the pixels in range at the largest percent, so only the step itself
    // overflows. 21474836.47 pixels are shown as 21474836.
    open({{1, 1}});
    type(3, "2147483647");
    clickUpDown(2, true);
    EXPECT_EQ(m.controls().ComboBox3.text, "2147483647");
    EXPECT_EQ(m.controls().Image1.height, 21474836);
}

// With a snapshot per axis, one undo would bring back only one of them.
TEST_F(UpDowns, BothAxesStepTogetherWithOneSnapshot) {
    open({{400, 300}});
    clickUpDown(3, true);
    EXPECT_EQ(m.controls().ComboBox1.text, "110");
    EXPECT_EQ(m.controls().ComboBox3.text, "110");
    EXPECT_EQ(shown(), std::pair(440, 330));
    EXPECT_EQ(m.ScalingBothAxes, 0);
    click(MenuId::Z1);
    EXPECT_EQ(shown(), std::pair(400, 300));
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");
}

TEST_F(UpDowns, AFailedBothAxesStepStillLetsLaterChangesTakeSnapshots) {
    open({{400, 300}});
    // Neither the new height percent nor the last one fits this size, so the height fails after
    // its fallback while the width still reaches 110.
    m.CurrentShownHeight = 2147483647;
    m.LastHeightPercent = 200;
    clickUpDown(3, true);
    EXPECT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(m.ScalingBothAxes, 0);
    type(1, "50");
    // Had ScalingBothAxes stayed set, no snapshot would be taken here and the record would still
    // hold the 100 from before the step.
    EXPECT_EQ(m.undoRecord[UndoField::WidthPercent], "110");
}

} // namespace
} // namespace pix
