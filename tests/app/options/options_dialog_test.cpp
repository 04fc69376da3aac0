/*
 * Exercises the options dialog at two levels. The first tests drive OptionsDialogState directly:
 * its setters keep the tab settings compatible and turn step texts into usable numbers. The
 * command tests send the N5 menu click through the window model, where a scripted answer edits the
 * dialog and returns true for OK or false for Cancel. On OK the settings file is written and the
 * window takes the new values; after Cancel or a refused write the window stays as it was.
 * Settings written by a test reach the window only through restart().
 */
#include "app/options/options_dialog_state.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pix {
namespace {

// The steps stand for the main window's own, in the order Width, Height, All. Their distinct
// values show which of them a field fell back to.
OptionsDialogState dialogOver(const Options& stored = {}, std::array<int, 3> steps = {30, 40, 50}) {
    return OptionsDialogState(stored, steps);
}

// Choosing a button style resets the position to 0 as well as disabling it. Going back to style 0
// enables the group again but does not bring back the earlier position 1.
TEST(OptionsDialog, ButtonStylesPutTheTabsOnTopAndGreyThePositions) {
    OptionsDialogState dialog = dialogOver();
    dialog.setPosition(1);
    dialog.setStyle(1);
    EXPECT_EQ(dialog.RadioGroup2, 0);
    EXPECT_FALSE(dialog.RadioGroup2Enabled);
    dialog.setStyle(2);
    EXPECT_FALSE(dialog.RadioGroup2Enabled);
    dialog.setStyle(0);
    EXPECT_TRUE(dialog.RadioGroup2Enabled);
    EXPECT_EQ(dialog.RadioGroup2, 0);
}

// Positions 2 and 3 turn CheckBox1 on and make a later attempt to clear it have no effect.
// Position 1 sets no such condition, so there the box can be cleared.
TEST(OptionsDialog, TabsAtTheSidesKeepSeveralRows) {
    for (const int side : {2, 3}) {
        OptionsDialogState dialog = dialogOver();
        dialog.setPosition(side);
        EXPECT_TRUE(dialog.CheckBox1);
        dialog.setMultiLine(false);
        EXPECT_TRUE(dialog.CheckBox1) << side;
    }
    OptionsDialogState dialog = dialogOver();
    dialog.setPosition(1);
    dialog.setMultiLine(true);
    dialog.setMultiLine(false);
    EXPECT_FALSE(dialog.CheckBox1);
}

TEST(OptionsDialog, FillingRaisesTheInterlocksAsAPersonWould) {
    struct Case {
        Options stored;
        int style, position;
        bool positionEnabled, multiLine;
    };
    // The stored position survives a button style here: style 1 with position 1 shows 1, greyed,
    // whereas setStyle(1) would have reset it to 0. Values outside the choices are not kept
    // either: style 7 shows as 2 and position -4 as -1. A side position overrides a stored
    // tabMultiLine of false.
    const Case cases[] = {
        {{.tabPosition = 3}, 0, 3, true, true},
        {{.tabStyle = 1, .tabPosition = 1}, 1, 1, false, false},
        {{.tabStyle = 2}, 2, 0, false, false},
        {{.tabStyle = 7, .tabPosition = -4}, 2, -1, false, false},
        {{.tabPosition = 2, .tabMultiLine = false}, 0, 2, true, true},
    };
    for (const Case& c : cases) {
        const OptionsDialogState dialog = dialogOver(c.stored);
        EXPECT_EQ(dialog.RadioGroup1, c.style);
        EXPECT_EQ(dialog.RadioGroup2, c.position);
        EXPECT_EQ(dialog.RadioGroup2Enabled, c.positionEnabled);
        EXPECT_EQ(dialog.CheckBox1, c.multiLine);
    }
    // Steps outside 1 to 100 are replaced by the window's step for the same field: width 0 becomes
    // 30 and 101 becomes 50, while 100 is still in range.
    const OptionsDialogState dialog = dialogOver({.pasteOpensTab = false,
                                                  .confirmClose = true,
                                                  .confirmExit = false,
                                                  .widthStep = 0,
                                                  .heightStep = 100,
                                                  .allStep = 101});
    EXPECT_FALSE(dialog.CheckBox2);
    EXPECT_TRUE(dialog.CheckBox3);
    EXPECT_FALSE(dialog.CheckBox4);
    EXPECT_EQ(dialog.stepTexts, (std::array<std::string, 3>{"30", "100", "50"}));
}

// Two fallbacks are told apart. Text that does not read as an integer gives 10, and so does
// 99999999999, which is too large for 32 bits. An integer that reads well but lies outside 1 to
// 100 gives the window's step, here 30. Accepted text is rewritten as a plain number, so "+8"
// becomes "8".
TEST(OptionsDialog, StepFieldsKeepAWholeNumberFromOneToAHundred) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The main window's steps are 30, 40 and 50.
    const Case cases[] = {{"", "10"},  {"abc", "10"}, {"7", "7"},    {"100", "100"},
                          {"1", "1"},  {"0", "30"},   {"-5", "30"},  {"150", "30"},
                          {"+8", "8"}, {"1.5", "10"}, {"12a", "10"}, {"99999999999", "10"}};
    for (const Case& c : cases) {
        OptionsDialogState dialog = dialogOver();
        dialog.setStepText(StepField::Width, c.typed);
        EXPECT_EQ(dialog.stepText(StepField::Width), c.shown) << '"' << c.typed << '"';
    }
    // Each field falls back to its own step, 40 for Height and 50 for All. Width was not touched
    // and keeps the 10 of the default options.
    OptionsDialogState dialog = dialogOver();
    dialog.setStepText(StepField::Height, "0");
    dialog.setStepText(StepField::All, "200");
    EXPECT_EQ(dialog.stepTexts, (std::array<std::string, 3>{"10", "40", "50"}));
}

// The two ends behave differently. Up from 95 would be 105 and stops at 100, but down from 10
// gives 0 and down from 5 gives -5, and both fall back to the window's step of 30 instead of
// stopping at 1.
TEST(OptionsDialog, UpDownsStepByTenWithinTheRange) {
    struct Case {
        const char* before;
        bool up;
        const char* after;
    };
    const Case cases[] = {{"10", true, "20"},  {"95", true, "100"}, {"100", true, "100"},
                          {"20", false, "10"}, {"10", false, "30"}, {"5", false, "30"}};
    for (const Case& c : cases) {
        OptionsDialogState dialog = dialogOver();
        dialog.setStepText(StepField::Width, c.before);
        dialog.stepUpDown(StepField::Width, c.up);
        EXPECT_EQ(dialog.stepText(StepField::Width), c.after)
            << c.before << (c.up ? " up" : " down");
    }
}

// --- The command -----------------------------------------------------------------------

void writeSettings(const ModelFixture& fixture, const std::string& text) {
    std::ofstream(fixture.path("Pixmoira.ini"), std::ios::binary) << text;
}

TEST(OptionsCommand, OkWritesTheNineKeysInOrderAndAppliesThem) {
    ModelFixture f;
    // The answer plays the user: it changes the open dialog, and its return value is the button
    // pressed.
    f.host.optionsAnswers.push_back([](OptionsDialogState& dialog) {
        dialog.setPosition(1);
        dialog.setMultiLine(true);
        dialog.setPasteOpensTab(false);
        dialog.setConfirmClose(false);
        dialog.setConfirmExit(false);
        dialog.setStepText(StepField::Width, "5");
        dialog.setStepText(StepField::Height, "25");
        dialog.setStepText(StepField::All, "100");
        return true;
    });
    f.model->dispatch(event::MenuClick{MenuId::N5});

    // The host keeps the dialog as it was when it opened, before the answer ran, so these are the
    // starting values and not the 5, 25 and 100 entered above.
    ASSERT_EQ(f.host.optionsDialogs.size(), 1u);
    EXPECT_EQ(f.host.optionsDialogs[0].stepTexts, (std::array<std::string, 3>{"10", "10", "10"}));
    EXPECT_TRUE(f.host.optionsDialogs[0].CheckBox2);
    EXPECT_EQ(f.settingsText(), "[Tab]\nStyle=0\nPosition=1\nMultiLine=1\n"
                                "[Paste]\nOpenTab=0\n"
                                "[Confirm]\nClose=0\nExit=0\n"
                                "[UpDown]\nWidth=5\nHeight=25\nAll=100\n");
    const WindowModel& m = *f.model;
    EXPECT_EQ(m.controls().TabControl1.position, TabPosition::Bottom);
    EXPECT_EQ(m.controls().TabControl1.style, TabStyle::Tabs);
    EXPECT_TRUE(m.controls().TabControl1.multiLine);
    // The window flags have the opposite sense of the dialog's boxes and the file's keys: a
    // cleared box is stored as 0 and sets the flag to 1.
    EXPECT_EQ(m.PasteIntoCurrentPage, 1);
    EXPECT_EQ(m.SkipCloseConfirm, 1);
    EXPECT_EQ(m.SkipExitConfirm, 1);
    EXPECT_EQ(m.controls().UpDown1.increment, 5);
    EXPECT_EQ(m.controls().UpDown2.increment, 25);
    EXPECT_EQ(m.controls().UpDown3.increment, 100);
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(OptionsCommand, TabLooksChangeWithoutPassingARefusedCombination) {
    struct Case {
        const char* stored;
        int style, position;
        bool multiLine;
        TabStyle appliedStyle;
        TabPosition appliedPosition;
    };
    // The rows cross between button styles and tabs away from the top in both directions, so no
    // fixed order of style and position works for all. Leaving style 1 for the right side needs
    // the style changed first; leaving position 3 for buttons needs the position back at the top
    // first.
    const Case cases[] = {
        {"[Tab]\nStyle=1\n", 0, 3, false, TabStyle::Tabs, TabPosition::Right},
        {"[Tab]\nStyle=2\n", 0, 2, true, TabStyle::Tabs, TabPosition::Left},
        {"[Tab]\nPosition=3\nMultiLine=1\n", 1, 0, false, TabStyle::Buttons, TabPosition::Top},
        {"[Tab]\nPosition=2\nMultiLine=1\n", 2, 0, true, TabStyle::FlatButtons, TabPosition::Top},
        {"[Tab]\nStyle=1\n", 2, 0, false, TabStyle::FlatButtons, TabPosition::Top},
    };
    for (const Case& c : cases) {
        ModelFixture f;
        writeSettings(f, c.stored);
        // The stored looks have to be in force before the dialog opens, otherwise the change would
        // start from the defaults and skip the transition under test.
        f.restart();
        f.host.optionsAnswers.push_back([&c](OptionsDialogState& dialog) {
            dialog.setStyle(c.style);
            dialog.setPosition(c.position);
            dialog.setMultiLine(c.multiLine);
            return true;
        });
        f.model->dispatch(event::MenuClick{MenuId::N5});
        EXPECT_TRUE(f.host.messages.empty()) << c.stored;
        const TabControlState& tabs = f.model->controls().TabControl1;
        EXPECT_EQ(tabs.style, c.appliedStyle) << c.stored;
        EXPECT_EQ(tabs.position, c.appliedPosition) << c.stored;
        // Side positions keep several rows whatever was asked: the first row passes false with
        // position 3 and still ends with true.
        EXPECT_EQ(tabs.multiLine, c.multiLine || c.position >= 2) << c.stored;
    }
}

TEST(OptionsCommand, CancelWritesAndAppliesNothing) {
    ModelFixture f;
    f.host.optionsAnswers.push_back([](OptionsDialogState& dialog) {
        dialog.setStyle(1);
        dialog.setMultiLine(true);
        dialog.setPasteOpensTab(false);
        dialog.setConfirmClose(false);
        dialog.setConfirmExit(false);
        dialog.setStepText(StepField::Width, "50");
        return false;
    });
    f.model->dispatch(event::MenuClick{MenuId::N5});
    EXPECT_EQ(f.host.optionsDialogs.size(), 1u);
    // Opening the dialog and cancelling must not create the file either.
    EXPECT_FALSE(std::filesystem::exists(f.path("Pixmoira.ini")));
    EXPECT_EQ(f.model->controls().TabControl1.style, TabStyle::Tabs);
    EXPECT_FALSE(f.model->controls().TabControl1.multiLine);
    EXPECT_EQ(f.model->PasteIntoCurrentPage + f.model->SkipCloseConfirm, 0);
    EXPECT_EQ(f.model->controls().UpDown1.increment, 10);
}

TEST(OptionsCommand, ARefusedWriteShowsTheGeneralErrorBoxAndAppliesNothing) {
    ModelFixture f;
    // A folder where the file should be: reads give the defaults, writes are refused.
    std::filesystem::create_directory(f.path("Pixmoira.ini"));
    f.host.optionsAnswers.push_back([](OptionsDialogState& dialog) {
        dialog.setPosition(2);
        dialog.setPasteOpensTab(false);
        dialog.setStepText(StepField::All, "70");
        return true;
    });
    f.model->dispatch(event::MenuClick{MenuId::N5});
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0],
              (ScriptedHost::Message{f.path("Pixmoira.ini") + " に書き込めません.", "Pixmoira",
                                     MessageIcon::Error, MessageButtons::Ok}));
    // The write comes before the applying, so the accepted answers, position 2 and step 70 among
    // them, leave no trace in the window once the write has failed.
    EXPECT_EQ(f.model->controls().TabControl1.position, TabPosition::Top);
    EXPECT_EQ(f.model->PasteIntoCurrentPage, 0);
    EXPECT_EQ(f.model->controls().UpDown3.increment, 10);
}

TEST(OptionsCommand, AStepOutsideTheRangeInTheFileShowsAndStoresTheWindowsStep) {
    ModelFixture f;
    // The restart gives the window these steps, so they are also what the dialog falls back to. 0
    // and 250 are out of range, yet the fallback yields the same numbers, and OK stores them
    // unchanged.
    writeSettings(f, "[UpDown]\nWidth=0\nHeight=250\n");
    f.restart();
    f.host.optionsAnswers.push_back([](OptionsDialogState&) { return true; });
    f.model->dispatch(event::MenuClick{MenuId::N5});
    EXPECT_EQ(f.host.optionsDialogs[0].stepTexts, (std::array<std::string, 3>{"0", "250", "10"}));
    EXPECT_THAT(f.settingsText(), ::testing::HasSubstr("Width=0\nHeight=250\nAll=10\n"));
    EXPECT_EQ(f.model->controls().UpDown2.increment, 250);
}

} // namespace
} // namespace pix
