/*
 * Queues scripted answers in the host, clicks a menu command that asks for a width, a height or
 * both, and compares the shown size with the page record and the combo boxes. The answers have to
 * be queued before the click, because the questions are asked while it is dispatched. When a
 * command asks for one side only, the other side follows from the proportions shown.
 */
#include "pages/size_presets.h"
#include "size_pages.h"

namespace pix {
namespace {

using SizeDialogs = SizePages;

const ScriptedHost::Input kWidthQuestion{"横幅の指定", "横幅を入力してください", "400"};
const ScriptedHost::Input kHeightQuestion{"縦幅の指定", "縦幅を入力してください", "300"};

TEST_F(SizeDialogs, WidthAndHeightBecomeTheVariableSize) {
    open({{400, 300}});
    type(1, "150");
    f.host.inputAnswers = {"640", "4x8"}; // the second is no number: 300 stays
    click(MenuId::N9);
    // The width offered is the one shown at 150 percent, 400 * 1.5 = 600; the height was not
    // scaled and is offered as 300.
    EXPECT_EQ(f.host.inputs,
              (std::vector{ScriptedHost::Input{"横幅の指定", "横幅を入力してください", "600"},
                           kHeightQuestion}));
    EXPECT_EQ(shown(), std::pair(640, 300));
    EXPECT_EQ(m.controls().ComboBox2.itemIndex, kPresetVariable);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.itemIndex, 8);
    EXPECT_EQ(m.CurrentShownWidth, 640);
    EXPECT_EQ(m.LastWidthPercent, 100);
    const PageRecord& record = page(0);
    EXPECT_EQ(record[PageField::BaseWidth], "640");
    EXPECT_EQ(record[PageField::BaseHeight], "300");
    EXPECT_EQ(record[PageField::ShownWidth], "640");
    EXPECT_EQ(record[PageField::SizePreset], "12");
    EXPECT_EQ(record[PageField::WidthPercent], "100");
    EXPECT_EQ(m.controls().caption, f.path("page0.bmp") + " (640*300)");
    EXPECT_EQ(m.undoRecord[UndoField::WidthPercent], "150");

    // After a size command a percent scales the typed size.
    type(1, "50");
    EXPECT_EQ(shown(), std::pair(320, 300));
}

TEST_F(SizeDialogs, CancelAtAnyQuestionChangesNothing) {
    // Each command's questions answered up to the last one, which is cancelled.
    const std::pair<MenuId, std::deque<std::optional<std::string>>> cases[] = {
        {MenuId::N9, {}}, {MenuId::N9, {"640"}}, {MenuId::N10, {}}, {MenuId::N11, {}}};
    // A question with no queued answer left counts as cancelled, so {"640"} answers the width and
    // cancels the height.
    for (const auto& [command, answers] : cases) {
        open({{400, 300}});
        // Z1 and the clean marks come before the snapshot, so the checks below see only what the
        // cancelled command changes.
        click(MenuId::Z1);
        markAllClean();
        const PageRecord before = page(m.currentSlot());
        f.host.inputAnswers = answers;
        click(command);
        EXPECT_EQ(page(m.currentSlot()).fields, before.fields);
        EXPECT_EQ(shown(), std::pair(400, 300));
        EXPECT_FALSE(m.controls().menuItem(MenuId::Z1).enabled);
    }
}

TEST_F(SizeDialogs, OneSideKeepsTheShownProportions) {
    // The other side is the answer times the shown proportion, cut toward zero: 400 * 300 / 800 =
    // 150. At a width percent of 50 the picture shows 200 x 300, so a height of 30 gives the width
    // 30 * 200 / 300 = 20.
    struct Case {
        MenuId command;
        const char* widthPercent;
        const char* answer;
        std::pair<int, int> expected;
    } cases[] = {
        {MenuId::N10, "100", "200", {200, 150}},
        {MenuId::N10, "200", "400", {400, 150}}, // the proportions of 800 x 300
        {MenuId::N10, "100", "333", {333, 249}}, // 249.75
        {MenuId::N11, "100", "150", {200, 150}},
        {MenuId::N11, "50", "30", {20, 30}},
        {MenuId::N10, "100", "abc", {400, 300}}, // no number: the width offered
        {MenuId::N10, "100", "-40", {-40, -30}},
    };
    for (const Case& c : cases) {
        open({{400, 300}});
        type(1, c.widthPercent);
        f.host.inputAnswers = {std::string(c.answer)};
        click(c.command);
        EXPECT_EQ(shown(), c.expected) << c.answer;
        const PageRecord& record = page(m.currentSlot());
        // The result replaces the base size and the percent returns to 100, so the earlier percent
        // is not applied twice.
        EXPECT_EQ(record[PageField::BaseWidth], std::to_string(c.expected.first));
        EXPECT_EQ(record[PageField::BaseHeight], std::to_string(c.expected.second));
        EXPECT_EQ(record[PageField::SizePreset], "12");
        EXPECT_EQ(record[PageField::WidthPercent], "100");
        EXPECT_TRUE(record.modified());
    }
}

TEST_F(SizeDialogs, ExtendedPrecisionCanLandJustBelowAWholeResult) {
    // Exactly, 1 * 41 / 41 is 1, but the rounded intermediate falls just below it and the cut
    // leaves a height of 0.
    open({{41, 41}});
    f.host.inputAnswers = {std::string("1")};
    click(MenuId::N10);
    EXPECT_EQ(shown(), std::pair(1, 0));
}

TEST_F(SizeDialogs, AZeroShownSideIsADivisionByZero) {
    for (MenuId command : {MenuId::N10, MenuId::N11}) {
        open({{400, 300}});
        // Typing zeros is accepted and shows 0 x 0, which gives the next command its zero divisor.
        f.host.inputAnswers = {std::string("0"), std::string("0")};
        click(MenuId::N9);
        markAllClean();
        const PageRecord before = page(m.currentSlot());
        f.host.messages.clear();
        f.host.inputAnswers = {std::string("50")};
        click(command);
        ASSERT_EQ(f.host.messages.size(), 1u);
        EXPECT_NE(f.host.messages[0].text.find("0による除算"), std::string::npos);
        EXPECT_EQ(f.host.messages[0].title, "Pixmoira");
        EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(page(m.currentSlot()).fields, before.fields);
        EXPECT_EQ(shown(), std::pair(0, 0));
        EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled);
        // The size command before this one left 400 here, so 0 shows that the failing command
        // stored its undo values before it divided.
        EXPECT_EQ(m.undoRecord[UndoField::BaseWidth], "0");
    }
}

TEST_F(SizeDialogs, AnOtherSideBeyondThe32BitRangeIsRefused) {
    open({{1, 400}});
    const PageRecord before = page(0);
    // The answer itself still fits an int, but the height would be 2147483647 * 400 / 1 =
    // 858993458800.
    f.host.inputAnswers = {std::string("2147483647")};
    click(MenuId::N10);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(page(0).fields, before.fields);
    EXPECT_EQ(shown(), std::pair(1, 400));
}

TEST_F(SizeDialogs, AllPagesReceiveTheSameSize) {
    open({{40, 20}, {400, 300}});
    click(MenuId::AllSize);
    f.host.inputAnswers = {std::string("64"), std::string("48")};
    click(MenuId::N9);
    // Slot 0 is not current during the command, so its record proves that the size went beyond the
    // shown page.
    for (int slot : {0, 1}) {
        EXPECT_EQ(page(slot)[PageField::BaseWidth], "64");
        EXPECT_EQ(page(slot)[PageField::ShownHeight], "48");
        EXPECT_EQ(page(slot)[PageField::SizePreset], "12");
    }
    select(0);
    EXPECT_EQ(shown(), std::pair(64, 48));
}

} // namespace
} // namespace pix
