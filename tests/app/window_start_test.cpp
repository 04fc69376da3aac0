/*
 * Checks what the window model takes from its settings file at start and what it writes back on
 * closing or from the options dialog. A test writes the file, calls restart() so that a model
 * reads it, and then inspects the controls, the placement and the messages the host collected.
 * Values that are absent, malformed or unknown fall back to defaults one by one, while a file that
 * is not settings text at all is reported and left alone. References into the model are taken
 * after restart().
 */
#include "app/menu_table.h"
#include "app/options/options_dialog_state.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace pix {
namespace {

using ::testing::HasSubstr;

// Binary mode writes the bytes as given, which the test with NUL bytes in its text relies on.
void writeSettings(const ModelFixture& fixture, const std::string& text) {
    std::ofstream(fixture.path("Pixmoira.ini"), std::ios::binary) << text;
}

TEST(WindowStart, WithoutSettingsOnlyTheAlwaysAvailableCommandsAreEnabled) {
    ModelFixture f;
    WindowModel& m = *f.model;
    EXPECT_EQ(m.controls().caption, "Pixmoira");
    EXPECT_TRUE(m.controls().Image1.picture.empty());
    EXPECT_EQ(m.controls().Image1.width, 120);
    EXPECT_EQ(m.controls().Image1.height, 90);
    EXPECT_EQ(m.placement, (WindowPlacement{84, 45, 595, 400, false}));
    EXPECT_EQ(m.controls().TabControl1.position, TabPosition::Top);
    EXPECT_EQ(m.controls().TabControl1.style, TabStyle::Tabs);
    EXPECT_FALSE(m.controls().TabControl1.multiLine);
    EXPECT_EQ(m.openDialogFolder, f.home);
    EXPECT_EQ(m.saveDialogFolder, f.home);
    for (const UpDownState* upDown :
         {&m.controls().UpDown1, &m.controls().UpDown2, &m.controls().UpDown3}) {
        EXPECT_EQ(upDown->increment, 10);
        EXPECT_FALSE(upDown->enabled);
    }
    EXPECT_EQ(m.controls().ComboBox1.itemIndex, 8);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox1.items.size(), 49u);
    EXPECT_EQ(m.controls().ComboBox2.text, "Default");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");
    EXPECT_EQ(m.PasteIntoCurrentPage + m.SkipCloseConfirm + m.SkipExitConfirm, 0);

    // Items reachable at start: everything enabled outside the two disabled titles.
    const std::set<std::string> expected = {"FileF1", "Load1", "Exit1", "Edit1", "AllSize",
                                            "O1",     "N5",    "N6",    "N24"};
    std::set<std::string> enabled;
    const auto entries = menuTable();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An item is reachable only if it and each parent above it are enabled; menuParent() ends
        // the climb with a negative index. The table and menuItems share their indexes.
        bool reachable = m.controls().menuItems[i].enabled && !entries[i].separator();
        for (int parent = menuParent(int(i)); parent >= 0; parent = menuParent(parent))
            reachable = reachable && m.controls().menuItems[std::size_t(parent)].enabled;
        // Items with neither a handler nor an effect count only when they are titles, at level 0.
        if (reachable && (entries[i].handler || entries[i].effect || entries[i].level == 0))
            enabled.insert(std::string(menuName(entries[i].id)));
    }
    EXPECT_EQ(enabled, expected);
}

TEST(WindowStart, AppliesTheSettingsFile) {
    ModelFixture f;
    // Numbers may be decimal or hexadecimal: 0x14 is 20 and 0x258 is 600. Height=abc is no
    // integer, so the default 400 stays while its neighbours still apply.
    writeSettings(f, "[FormPosition]\nLeft=10\nTop=0x14\n"
                     "[FormSize]\nWidth=0x258\nHeight=abc\nwsMaximized=1\n"
                     "[LoadPath]\nLoadPath=/pics/\n"
                     "[UpDown]\nWidth=5\nHeight=7\nAll=25\n"
                     "[Tab]\nPosition=2\nStyle=1\nMultiLine=1\n"
                     "[Paste]\nOpenTab=0\n[Confirm]\nClose=yes\nExit=0\n");
    f.restart();
    WindowModel& m = *f.model;
    EXPECT_EQ(m.placement, (WindowPlacement{10, 20, 600, 400, true}));
    EXPECT_EQ(m.openDialogFolder, "/pics/");
    // LoadPath sets the open dialog's folder only; the save dialog keeps the home folder.
    EXPECT_EQ(m.saveDialogFolder, f.home);
    EXPECT_EQ(m.controls().UpDown1.increment, 5);
    EXPECT_EQ(m.controls().UpDown2.increment, 7);
    EXPECT_EQ(m.controls().UpDown3.increment, 25);
    // A button style keeps the tabs on top, as the options dialog does.
    EXPECT_EQ(m.controls().TabControl1.position, TabPosition::Top);
    EXPECT_EQ(m.controls().TabControl1.style, TabStyle::Buttons);
    EXPECT_TRUE(m.controls().TabControl1.multiLine);
    // The flags are the settings reversed: OpenTab=0 pastes into the current page, and Exit=0
    // skips the exit question.
    EXPECT_EQ(m.PasteIntoCurrentPage, 1);
    EXPECT_EQ(m.SkipCloseConfirm, 0); // "yes" is no integer: the default, true
    EXPECT_EQ(m.SkipExitConfirm, 1);
}

TEST(WindowStart, UnknownTabLooksLeaveTheDefaults) {
    ModelFixture f;
    writeSettings(f, "[Tab]\nPosition=7\nStyle=5\n");
    f.restart();
    EXPECT_EQ(f.model->controls().TabControl1.position, TabPosition::Top);
    EXPECT_EQ(f.model->controls().TabControl1.style, TabStyle::Tabs);
}

TEST(WindowStart, AHandEditedTabLookTheOptionsDialogRefusesIsSettled) {
    ModelFixture f;
    writeSettings(f, "[Tab]\nStyle=1\nPosition=2\n");
    f.restart();
    const TabControlState& tabs = f.model->controls().TabControl1;
    EXPECT_EQ(tabs.style, TabStyle::Buttons);
    EXPECT_EQ(tabs.position, TabPosition::Top);
    // The callback plays the user inside the dialog, and returning true accepts it. It leaves the
    // tab look alone, so the dialog has to accept the look settled at start.
    f.host.optionsAnswers.push_back([](OptionsDialogState& dialog) {
        dialog.setPasteOpensTab(false);
        dialog.setStepText(StepField::Width, "30");
        return true;
    });
    f.model->dispatch(event::MenuClick{MenuId::N5});
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.host.optionsDialogs.at(0).RadioGroup2, 0);
    EXPECT_EQ(tabs.style, TabStyle::Buttons);
    EXPECT_EQ(tabs.position, TabPosition::Top);
    EXPECT_EQ(f.model->PasteIntoCurrentPage, 1);
    EXPECT_EQ(f.model->controls().UpDown1.increment, 30);
    // Keys already in the file keep their place, with Position going from 2 to 0; missing keys and
    // sections follow after them. The untouched steps are written with their default of 10.
    EXPECT_EQ(f.settingsText(), "[Tab]\nStyle=1\nPosition=0\nMultiLine=0\n"
                                "[Paste]\nOpenTab=0\n"
                                "[Confirm]\nClose=1\nExit=1\n"
                                "[UpDown]\nWidth=30\nHeight=10\nAll=10\n");
}

TEST(WindowStart, ASettingsFileThatIsNotOursIsNamedOnceAndKeptAsItIs) {
    ModelFixture f;
    // The length is passed because the first NUL byte would otherwise end the text early.
    const std::string text("\xFF\xFE[\0F\0o\0", 8);
    writeSettings(f, text);
    f.restart();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_THAT(f.host.messages[0].text, HasSubstr(f.path("Pixmoira.ini")));
    EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(f.model->placement, (WindowPlacement{84, 45, 595, 400, false}));
    f.open({f.writeBmp("a.bmp", 2, 2)});
    // Closing normally writes the placement; here it must neither touch the file nor add a second
    // message.
    f.model->dispatch(event::CloseRequest{{1, 2, 300, 200, false}});
    EXPECT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.settingsText(), text);
}

TEST(WindowClose, WritesThePlacementAndKeepsTheOldOneWhenMaximized) {
    ModelFixture f;
    f.model->dispatch(event::MenuClick{MenuId::Exit1});
    // The menu command only asks the host to close; the placement is written by the CloseRequest
    // that follows.
    EXPECT_EQ(f.host.closeRequests, 1);
    EXPECT_TRUE(f.model->dispatch(event::CloseRequest{{30, 40, 700, 500, false}}).closeAllowed);
    EXPECT_EQ(f.settingsText(), "[FormSize]\nwsMaximized=0\nWidth=700\nHeight=500\n"
                                "[FormPosition]\nLeft=30\nTop=40\n");
    f.restart();
    EXPECT_EQ(f.model->placement, (WindowPlacement{30, 40, 700, 500, false}));

    // The bounds of a maximized window are not stored, only the flag, so the next start still
    // knows 700 x 500 as the normal size.
    f.model->dispatch(event::CloseRequest{{0, 0, 1920, 1080, true}});
    f.restart();
    EXPECT_EQ(f.model->placement, (WindowPlacement{30, 40, 700, 500, true}));
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(WindowClose, AnUnwritableSettingsFileIsReportedAndTheWindowStillCloses) {
    ModelFixture f;
    // A settings path whose folder is a regular file cannot be written, even by root.
    const std::string blocker = f.writeBmp("blocker", 1, 1);
    // A second model on the same host, so its message arrives in f.host although f.model has a
    // settings path of its own.
    WindowModel model(f.host, blocker + "/Pixmoira.ini", f.home);
    EXPECT_TRUE(model.dispatch(event::CloseRequest{{1, 2, 300, 200, false}}).closeAllowed);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text, blocker + "/Pixmoira.ini に書き込めません: " + blocker +
                                           " はフォルダではありません。");
    EXPECT_EQ(f.host.messages[0].title, "Pixmoira");
    EXPECT_EQ(f.host.messages[0].icon, MessageIcon::Error);
}

} // namespace
} // namespace pix
