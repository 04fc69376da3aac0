/*
 * Checks which menu items the window model enables, and where it routes shortcut keys. The tests
 * send events to a model with a scripted host and then read the enabled flags back from its
 * controls. Those flags change when a menu opens or a command runs, not when a page record is
 * edited, so tests that edit a record send an event before they look. The last test covers how a
 * failure inside an event is reported.
 */
#include "support/model_fixture.h"

#include <gtest/gtest.h>

namespace pix {
namespace {

// The fixture is declared before the reference to its model because members are initialised in
// that order.
struct OnePage : ::testing::Test {
    ModelFixture f;
    WindowModel& m = *f.model;
    OnePage() { f.open({f.writeBmp("page.bmp", 4, 4)}); }
    bool enabled(MenuId item) { return m.controls().menuItem(item).enabled; }
};

TEST_F(OnePage, TheFileMenuEnablesSaveOnlyForAChangedPageWithAFile) {
    EXPECT_TRUE(enabled(MenuId::Save1)); // by EnablePageCommands
    m.dispatch(event::MenuOpen{MenuId::FileF1});
    EXPECT_FALSE(enabled(MenuId::Save1));
    EXPECT_TRUE(enabled(MenuId::F5));
    EXPECT_FALSE(enabled(MenuId::AllSave1));

    // The record is edited behind the model's back, so the File menu has to open again before its
    // items follow.
    editPage(m, 0, [&](Page& page) { page.record[PageField::Modified] = "1"; });
    m.dispatch(event::MenuOpen{MenuId::FileF1});
    EXPECT_TRUE(enabled(MenuId::Save1));
    EXPECT_TRUE(enabled(MenuId::AllSave1));

    // Modified is still "1" here: it is the missing file, not a missing change, that turns Save1
    // off.
    editPage(m, 0, [&](Page& page) { page.record[PageField::FilePath] = kClipboardFilePath; });
    m.dispatch(event::MenuOpen{MenuId::FileF1});
    EXPECT_FALSE(enabled(MenuId::Save1));
    EXPECT_FALSE(enabled(MenuId::F5));
    EXPECT_TRUE(enabled(MenuId::SaveAs1));
}

// Slot 1 is the changed page, but tab 0 is current when the menu opens, so AllSave1 and Save1 must
// differ.
TEST_F(OnePage, SaveAllFollowsAnyChangedPageNotJustTheCurrentOne) {
    f.open({f.writeBmp("second.bmp", 2, 2)});
    editPage(m, 1, [&](Page& page) { page.record[PageField::Modified] = "1"; });
    m.dispatch(event::TabChange{0});
    m.dispatch(event::MenuOpen{MenuId::FileF1});
    EXPECT_TRUE(enabled(MenuId::AllSave1));
    EXPECT_FALSE(enabled(MenuId::Save1));
}

// Save1 is still enabled after opening a page. Finding it disabled afterwards shows that the key
// ran the File menu's handler before the item was tried.
TEST_F(OnePage, CtrlSPassesThroughTheFileMenuAndDoesNothingOnACleanPage) {
    EXPECT_TRUE(m.dispatch(event::ShortcutKey{"Ctrl+S", false}).keyTaken);
    EXPECT_FALSE(enabled(MenuId::Save1));
}

// Either menu updates both paste items: the main menu's opening turns the pair on, the pop-up's
// turns it off.
TEST_F(OnePage, PasteFollowsTheClipboardWhenTheEditMenuOpens) {
    f.host.clipboardPictureOffered = true;
    m.dispatch(event::MenuOpen{MenuId::Edit1});
    EXPECT_TRUE(enabled(MenuId::Paste1) && enabled(MenuId::Paste2));
    f.host.clipboardPictureOffered = false;
    m.dispatch(event::PopupMenuOpen{});
    EXPECT_FALSE(enabled(MenuId::Paste1) || enabled(MenuId::Paste2));
}

// The first round shows that the last effect is remembered across a disable and enable. The second
// shows Paste staying on while the other page commands go off.
TEST_F(OnePage, DisablingKeepsPasteWhileTheClipboardHoldsAPicture) {
    m.dispatch(event::MenuClick{MenuId::Color1}); // effect 9 becomes the last one
    m.DisablePageCommands();
    m.EnablePageCommands();
    EXPECT_TRUE(enabled(MenuId::LastEffect1) && enabled(MenuId::LastEffect2));
    f.host.clipboardPictureOffered = true;
    m.Edit1Click();
    m.DisablePageCommands();
    EXPECT_TRUE(enabled(MenuId::Paste1) && enabled(MenuId::Paste2));
    EXPECT_FALSE(enabled(MenuId::LastEffect1) || enabled(MenuId::Z1) || enabled(MenuId::N7) ||
                 enabled(MenuId::Effect1));
    EXPECT_FALSE(m.controls().UpDown1.enabled || m.controls().UpDown1.arrowKeys);
}

TEST(CommandAvailability, WithoutPagesTheEditMenuStillEnablesPaste) {
    ModelFixture f;
    f.host.clipboardPictureOffered = true;
    f.model->dispatch(event::MenuOpen{MenuId::Edit1});
    EXPECT_TRUE(f.model->controls().menuItem(MenuId::Paste1).enabled);
}

TEST(ShortcutRouting, CtrlOGoesToThePopUpMenuOnlyFromTheTabArea) {
    for (bool tabArea : {true, false}) {
        ModelFixture f;
        WindowModel& m = *f.model;
        f.open({f.writeBmp("page.bmp", 2, 2)});
        ASSERT_TRUE(m.controls().menuItem(MenuId::Save1).enabled);
        EXPECT_TRUE(m.dispatch(event::ShortcutKey{"Ctrl+O", tabArea}).keyTaken);
        EXPECT_EQ(f.host.openRequests.size(), 2u);
        // Only the main menu's route runs the File menu's handler, which disables Save1.
        EXPECT_EQ(m.controls().menuItem(MenuId::Save1).enabled, tabArea);
    }
}

TEST(ShortcutRouting, ADisabledPopUpItemTakesItsKeyAndDoesNothing) {
    ModelFixture f;
    WindowModel& m = *f.model;
    f.open({f.writeBmp("page.bmp", 2, 2)});
    ASSERT_TRUE(m.controls().menuItem(MenuId::Z1).enabled);
    ASSERT_FALSE(m.controls().menuItem(MenuId::Z2).enabled);
    // 77 is a marker width. An undo would put back the picture's own width of 2, so 77 surviving
    // proves that the disabled Z2 did nothing and that the key did not fall through to Z1.
    setUpControls(m, [](WindowControls& controls) { controls.Image1.width = 77; });
    EXPECT_TRUE(m.dispatch(event::ShortcutKey{"Ctrl+Z", true}).keyTaken);
    EXPECT_EQ(m.controls().Image1.width, 77);
    EXPECT_TRUE(m.controls().menuItem(MenuId::Z1).enabled);
    // From a combo box the main menu's enabled Z1 undoes.
    EXPECT_TRUE(m.dispatch(event::ShortcutKey{"Ctrl+Z", false}).keyTaken);
    EXPECT_EQ(m.controls().Image1.width, 2);
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z1).enabled);
}

TEST(ShortcutRouting, KeysNoMenuHasAreNotTaken) {
    ModelFixture f;
    EXPECT_FALSE(f.model->dispatch(event::ShortcutKey{"Ctrl+Q", true}).keyTaken);
    EXPECT_FALSE(f.model->dispatch(event::ShortcutKey{"F6", false}).keyTaken);
}

// Showing the page reads its record, where "wide" cannot be converted to a number. The failure
// must end as one message box, and the model must still open a further page afterwards.
TEST(Dispatch, AFailureIsShownWithAFullStopAndTheProgramGoesOn) {
    ModelFixture f;
    WindowModel& m = *f.model;
    f.open({f.writeBmp("page.bmp", 2, 2)});
    editPage(m, 0, [&](Page& page) {
        page.record[PageField::SizePreset] = "12";
        page.record[PageField::BaseWidth] = "wide";
    });
    m.dispatch(event::TabChange{0});
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0],
              (ScriptedHost::Message{"'wide' は正しい整数ではありません。", "Pixmoira",
                                     MessageIcon::Error, MessageButtons::Ok}));
    f.open({f.path("page.bmp")});
    EXPECT_EQ(m.openPageCount(), 2);
}

} // namespace
} // namespace pix
