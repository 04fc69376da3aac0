/*
 * Checks how picture files become pages, first through the open dialog and then by dropping files
 * on the window. Both ways filter by extension, refuse a batch that would pass ten pages and stop
 * at the first file that fails, but they report that failure in different boxes, and a drop leaves
 * the remembered folder alone. Dialog answers are queued in the host, events are dispatched to the
 * model, and the tests then compare tabs, page records, controls and recorded messages. Several
 * checks look at OpeningInProgress, which has to be back at 0 after success and failure alike.
 */
#include "app/file/picture_filters.h"
#include "io/file_io.h"
#include "support/model_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace pix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Expected from both the dialog and a drop.
const ScriptedHost::Message kTooMany{"10個までしか開けません", "エラー", MessageIcon::Error,
                                     MessageButtons::Ok};
// The usual line, then the file and the reason.
ScriptedHost::Message cannotOpen(const std::string& why) {
    return {"画像を開くことができませんでした。\n" + why, "エラー", MessageIcon::Error,
            MessageButtons::Ok};
}

TEST(OpenFiles, CreatesAPagePerFileAndRemembersTheFolder) {
    ModelFixture f;
    const std::string first = f.writeBmp("first.bmp", 4, 3);
    const std::string second = f.writeJpeg("second.jpg", 16, 8);
    f.open({first, second});
    WindowModel& m = *f.model;

    ASSERT_EQ(f.host.openRequests.size(), 1u);
    EXPECT_EQ(f.host.openRequests[0].filters, pictureFileFilters());
    // Nothing has been remembered yet, so the first dialog starts in the home folder.
    EXPECT_EQ(f.host.openRequests[0].initialFolder, f.home);
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_THAT(m.pages().tabTexts(), ElementsAre("first.bmp", "second.jpg"));
    // The last file opened becomes the current page, so the caption, image size and zoom boxes
    // below describe second.jpg.
    EXPECT_EQ(m.controls().TabControl1.tabIndex, 1);
    EXPECT_EQ(m.controls().caption, second + " (16*8)");
    EXPECT_EQ(m.controls().Image1.width, 16);
    EXPECT_EQ(m.controls().Image1.height, 8);
    EXPECT_FALSE(m.controls().Image1.autoSize);
    EXPECT_EQ(m.controls().ComboBox1.text, "100");
    EXPECT_EQ(m.controls().ComboBox3.text, "100");
    EXPECT_EQ(m.controls().ComboBox2.text, "Default");
    EXPECT_EQ(m.PagesOpened, 2);
    EXPECT_EQ(m.OpeningInProgress, 0);
    EXPECT_EQ(m.CurrentShownWidth, 16);
    EXPECT_EQ(m.pages()[0].record.fields, (std::array<std::string, 10>{"100", "0", first, "1", "4",
                                                                       "3", "0", "100", "4", "3"}));
    EXPECT_EQ(m.pages()[1].record[PageField::FilePath], second);
    EXPECT_EQ(m.pages()[2].record[PageField::InUse], "0");
    EXPECT_EQ(m.pages()[0].picture.width(), 4);
    // The undo copy belongs to the current page: its width is 16 from second.jpg, not 4 from
    // first.bmp.
    EXPECT_EQ(m.undoPicture.width(), 16);
    EXPECT_EQ(m.undoRecord[UndoField::ShownWidth], "16");
    // The page commands are on; undo only in the main menu.
    for (MenuId item :
         {MenuId::Save1, MenuId::SaveAs1, MenuId::Close1, MenuId::Effect1, MenuId::N7, MenuId::Z1})
        EXPECT_TRUE(m.controls().menuItem(item).enabled) << menuName(item);
    EXPECT_FALSE(m.controls().menuItem(MenuId::Z2).enabled);
    EXPECT_FALSE(m.controls().menuItem(MenuId::Paste1).enabled);
    EXPECT_TRUE(m.controls().ComboBox1.enabled && m.controls().UpDown3.enabled &&
                m.controls().UpDown3.arrowKeys);

    // The remembered folder ends in a slash. It has to survive the restart below, so holding it in
    // the model alone would not be enough.
    EXPECT_EQ(m.openDialogFolder, f.folder.string() + "/");
    f.restart();
    EXPECT_EQ(f.model->openDialogFolder, f.folder.string() + "/");
}

TEST(OpenFiles, TenPagesAtMost) {
    ModelFixture f;
    const std::string picture = f.writeBmp("p.bmp", 2, 2);
    // The same path eight times gives eight pages; a file that is already open is not merged with
    // its page.
    f.open(std::vector<std::string>(8, picture));
    ASSERT_EQ(f.model->openPageCount(), 8);

    // 8 + 3 = 11 is over the limit, so the whole batch is refused instead of filling the two free
    // places. PagesOpened does not move either.
    f.open(std::vector<std::string>(3, picture));
    EXPECT_THAT(f.host.messages, ElementsAre(kTooMany));
    EXPECT_EQ(f.model->openPageCount(), 8);
    EXPECT_EQ(f.model->PagesOpened, 8);

    // 8 + 2 = 10 is exactly the limit and is accepted; the one message counted below is from the
    // refused batch.
    f.open(std::vector<std::string>(2, picture));
    EXPECT_EQ(f.model->openPageCount(), 10);
    EXPECT_EQ(f.host.messages.size(), 1u);
}

TEST(OpenFiles, SkipsOtherExtensionsSilentlyAndAcceptsAnyLetterCase) {
    ModelFixture f;
    const std::string a = f.writeJpeg("a.JPG", 3, 3);
    // BMP data under a .png name: the extension decides, not the content, so this readable picture
    // is skipped.
    const std::string b = f.writeBmp("b.png", 3, 3);
    const std::string c = f.writeBmp("c.Bmp", 5, 2);
    const std::string d = f.writeJpeg("d.jPeG", 2, 2);
    f.open({a, b, c, d});
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_THAT(f.model->pages().tabTexts(), ElementsAre("a.JPG", "c.Bmp", "d.jPeG"));
    // A skipped file uses up no slot, so c.Bmp directly follows a.JPG in slot 1.
    EXPECT_EQ(f.model->pages()[1].record[PageField::FilePath], c);
}

TEST(OpenFiles, AFileThatFailsStopsTheCommandWithoutAHalfMadePage) {
    ModelFixture f;
    const std::string good = f.writeBmp("good.bmp", 2, 2);
    std::ofstream(f.path("broken.bmp")) << "not a bitmap";
    const std::string later = f.writeBmp("later.bmp", 2, 2);
    // The broken file sits in the middle to show both sides: good.bmp stays open, and later.bmp is
    // not tried although it is valid.
    f.open({good, f.path("broken.bmp"), later});

    EXPECT_THAT(f.host.messages,
                ElementsAre(cannotOpen(f.path("broken.bmp") +
                                       " を読み込めません: BMP ファイルではありません。")));
    WindowModel& m = *f.model;
    EXPECT_THAT(m.pages().tabTexts(), ElementsAre("good.bmp"));
    EXPECT_EQ(m.controls().TabControl1.tabIndex, 0);
    EXPECT_EQ(m.pages()[1].record[PageField::InUse], "0");
    // Must be cleared on the failure path too, or the model would still count as opening a file.
    EXPECT_EQ(m.OpeningInProgress, 0);
    EXPECT_EQ(m.controls().caption, good + " (2*2)");
}

// The rows of a JPEG are shown as they come; the page comes with the whole picture.
TEST(OpenFiles, AJpegShowsItsRowsAsTheyCome) {
    ModelFixture f;
    // Tall enough, at 400 rows, for the picture to arrive in more than one step.
    const std::string whole = f.writeJpeg("whole.jpg", 16, 400);
    f.open({whole});
    const std::vector<int> rows = f.host.openingRows;
    ASSERT_GT(rows.size(), 1u);
    // Sorted allows the same row count twice in a row; comparing the first with the last proves
    // that the count grew in between.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()) && rows.front() < rows.back());
    EXPECT_EQ(rows.back(), 400);
    EXPECT_THAT(f.model->pages().tabTexts(), ElementsAre("whole.jpg"));
}

TEST(OpenFiles, AnUnwritableSettingsFileIsReportedOnceAndNeverAsAFailedOpen) {
    ModelFixture f;
    // An ordinary file used as if it were a folder, so the settings path below it cannot be
    // written.
    const std::string blocker = f.writeBmp("blocker", 1, 1);
    // A second model on the same host with its own settings path; the one in the fixture is not
    // used here.
    WindowModel model(f.host, blocker + "/Pixmoira.ini", f.home);
    const std::string first = f.writeBmp("first.bmp", 2, 2);
    // Two files in one command, so that a report repeated for every page would show up as a second
    // message.
    f.host.openAnswers.push_back(std::vector<std::string>{first, first});
    model.dispatch(event::MenuClick{MenuId::N24});
    EXPECT_THAT(f.host.messages, ElementsAre(ScriptedHost::Message{
                                     blocker + "/Pixmoira.ini に書き込めません: " + blocker +
                                         " はフォルダではありません。",
                                     "Pixmoira", MessageIcon::Error, MessageButtons::Ok}));
    // Failing to store the settings does not undo the opening: both pages are there.
    EXPECT_EQ(model.openPageCount(), 2);
    EXPECT_EQ(model.OpeningInProgress, 0);
}

TEST(OpenFiles, ANewPageTakesTheLowestFreeSlotAfterAMiddleOneWasClosed) {
    ModelFixture f;
    const std::string picture = f.writeBmp("p.bmp", 2, 2);
    f.open({picture, picture, picture, picture});
    WindowModel& m = *f.model;
    // Closing the page in slot 1 moves the later records down one slot.
    m.dispatch(event::TabChange{1});
    m.dispatch(event::MenuClick{MenuId::Close1});
    // Closing tab 1 shows the page before it, 1 - 1 = 0. The new page must therefore not be placed
    // by the current tab.
    ASSERT_EQ(m.controls().TabControl1.tabIndex, 0);

    const std::string fresh = f.writeBmp("fresh.bmp", 7, 5);
    f.open({fresh});
    // Three pages remain in slots 0 to 2, so the lowest free slot is 3, not the slot 1 that was
    // closed.
    EXPECT_EQ(m.controls().TabControl1.tabIndex, 3);
    EXPECT_EQ(m.pages()[3].tabText, "fresh.bmp");
    EXPECT_EQ(m.pages()[3].record[PageField::FilePath], fresh);
    EXPECT_EQ(m.pages()[3].picture.width(), 7);
    EXPECT_EQ(m.pages()[4].record[PageField::InUse], "0");
}

TEST(OpenFiles, CancellingTheDialogChangesNothing) {
    ModelFixture f;
    // No answer is queued, which the host treats as a cancelled dialog. The settings stay empty,
    // so not even the folder is stored.
    f.model->dispatch(event::MenuClick{MenuId::Load1});
    EXPECT_EQ(f.host.openRequests.size(), 1u);
    EXPECT_EQ(f.model->openPageCount(), 0);
    EXPECT_EQ(f.settingsText(), "");
}

TEST(DropFiles, OpensAcceptedPicturesInOrderWithWholePaths) {
    ModelFixture f;
    // A path longer than 254 characters is used whole.
    const std::string deep = std::string(120, 'd') + "/" + std::string(120, 'e');
    std::filesystem::create_directories(f.folder / deep);
    const std::string longPath = f.writeBmp(deep + "/long.bmp", 3, 3);
    // The two folder names, two slashes and "long.bmp" make 120 + 1 + 120 + 1 + 8 = 250
    // characters; the test folder in front must supply the rest. The check stops the test where
    // that would be too short to prove anything.
    ASSERT_GT(longPath.size(), 254u);
    std::filesystem::create_directories(f.folder / "folder");
    std::ofstream(f.path("notes.txt")) << "text";
    const std::string other = f.writeBmp("other.BMP", 2, 2);

    // The folder and the text file lack an accepted extension, so they are passed over without a
    // message, and other.BMP still opens after them.
    f.model->dispatch(
        event::FilesDropped{{longPath, f.path("folder"), f.path("notes.txt"), other}});
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_THAT(f.model->pages().tabTexts(), ElementsAre("long.bmp", "other.BMP"));
    EXPECT_EQ(f.model->pages()[0].record[PageField::FilePath], longPath);
    // A drop does not record the folder.
    EXPECT_EQ(f.settingsText(), "");
}

TEST(DropFiles, AFileThatFailsIsReportedByTheGeneralErrorBox) {
    ModelFixture f;
    const std::string good = f.writeBmp("good.bmp", 2, 2);
    // Named like a picture, this folder passes the extension filter and fails only when it is
    // read, unlike the plain folder in the previous test.
    std::filesystem::create_directories(f.folder / "dir.jpg");
    f.model->dispatch(event::FilesDropped{{good, f.path("dir.jpg"), good}});
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_THAT(f.host.messages[0].text, HasSubstr(f.path("dir.jpg")));
    EXPECT_TRUE(f.host.messages[0].text.ends_with("はフォルダです。"));
    EXPECT_EQ(f.host.messages[0].title, "Pixmoira");
    // The first file keeps its page, and the valid third one is not opened after the failure.
    EXPECT_EQ(f.model->openPageCount(), 1);
    EXPECT_EQ(f.model->OpeningInProgress, 0);
}

TEST(DropFiles, TooManyFilesOpenNothing) {
    ModelFixture f;
    const std::string picture = f.writeBmp("p.bmp", 2, 2);
    // Eleven files exceed the limit even in an empty window, and none of them opens, not even the
    // first ten.
    f.model->dispatch(event::FilesDropped{std::vector<std::string>(11, picture)});
    EXPECT_THAT(f.host.messages, ElementsAre(kTooMany));
    EXPECT_EQ(f.model->openPageCount(), 0);
}

} // namespace
} // namespace pix
